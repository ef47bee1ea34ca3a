#include "TextTestSupport.h"

#include <vector>

#include "embedded/GuideAssets.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Parser.h"

namespace textsupport {

void registerTestFonts() {
  rt::fonts::FontList::shared().registerFont(kArabicFont, guide::embeddedAssets());
  rt::fonts::FontList::shared().registerFont(kDigitFont, guide::embeddedAssets());
}

std::string withKeyBefore(std::string_view attributes, std::string_view before,
                          std::string_view key, std::string_view value) {
  // The added leading space lets the first attribute match like the others, and keeps "color" from
  // matching inside a longer name. It is cut off again at the end. If `before` is absent, insert
  // throws std::out_of_range.
  std::string padded = " " + std::string(attributes);
  const auto at = padded.find(" " + std::string(before) + "=\"");
  padded.insert(at, " " + std::string(key) + "=\"" + std::string(value) + "\"");
  return padded.substr(1);
}

std::shared_ptr<const rt::markup::Document> parseKeepingWhitespace(std::string_view text) {
  const rt::markup::Settings saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreWhitespace(false);
  rt::markup::Parser::setIgnoreProcessingInstructions(false);
  rt::markup::Parser::setPrettyPrinting(false);
  try {
    auto parsed = rt::markup::Document::parse(text);
    rt::markup::Parser::setSettings(saved);
    return parsed;
  } catch (...) {
    // A failed parse must put the settings back too, or later parses would run with the changed
    // ones.
    rt::markup::Parser::setSettings(saved);
    throw;
  }
}

rt::text::TextLayout layOutText(std::string_view markup, double width, double height) {
  return rt::text::layOut(*parseKeepingWhitespace(markup), width, height);
}

rt::text::RasterImage render(std::string_view markup, double width, double height,
                             double pixelScale) {
  return layOutText(markup, width, height).rasterize(pixelScale);
}

rt::Rect measuredInk(const rt::text::RasterImage& image, int threshold) {
  // The extent starts inside out, so the first painted pixel sets all four sides; `right` stays at
  // -1 if there is none.
  int left = image.width, top = image.height, right = -1, bottom = -1;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.alphaAt(x, y) <= threshold) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  const double s = image.pixelScale;
  // `right` and `bottom` are the last painted pixels themselves, hence the + 1. Columns 10 to 19
  // at scale 2 give a width of 5, starting 5 units from the origin.
  return {image.originX + left / s, image.originY + top / s, (right + 1 - left) / s,
          (bottom + 1 - top) / s};
}

int inkPieces(const rt::text::RasterImage& image, int threshold) {
  std::vector<bool> seen(static_cast<std::size_t>(image.width * image.height), false);
  auto index = [&](int x, int y) { return static_cast<std::size_t>(y * image.width + x); };
  int pieces = 0;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (seen[index(x, y)] || image.alphaAt(x, y) <= threshold) continue;
      ++pieces;
      stack.push_back({x, y});
      // Marked when pushed, not when popped, so no pixel enters the stack twice.
      seen[index(x, y)] = true;
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
            if (seen[index(nx, ny)] || image.alphaAt(nx, ny) <= threshold) continue;
            seen[index(nx, ny)] = true;
            stack.push_back({nx, ny});
          }
        }
      }
    }
  }
  return pieces;
}

// The origins count as well, so equal ink at another place in the box is a difference.
bool samePixels(const rt::text::RasterImage& a, const rt::text::RasterImage& b) {
  return a.width == b.width && a.height == b.height && a.originX == b.originX &&
         a.originY == b.originY && a.pixels == b.pixels;
}

}  // namespace textsupport
