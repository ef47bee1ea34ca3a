#include "runtime/text/engine/LayoutPack.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <pango/pangocairo.h>

#include "runtime/fonts/FontList.h"
#include "runtime/text/engine/LayoutPackFormat.h"
#include "runtime/text/engine/PangoParagraph.h"
#include "runtime/text/engine/TextLayoutData.h"

namespace rt::text {
namespace {

using pack_format::kClusterStart;
using pack_format::kColor;
using pack_format::kMagic;

// Reads a pack; running past the end throws std::runtime_error.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}

  template <typename T>
  T get() {
    T value;
    // Copied because a value can begin at any byte, without the alignment its type asks for.
    std::memcpy(&value, take(sizeof(T)).data(), sizeof(T));
    return value;
  }
  std::uint64_t getSize() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const auto group = get<std::uint8_t>();
      value |= std::uint64_t(group & 0x7F) << shift;
      if ((group & 0x80) == 0) return value;
    }
    throw std::runtime_error("the text layout pack holds a number too long");
  }
  // A number of things that follow, each a byte at least: no more than the bytes left.
  std::size_t getCount() {
    const std::uint64_t count = getSize();
    // Checked before the caller sizes a vector by it, so a damaged count fails here and not in a
    // huge allocation.
    if (count > bytes_.size() - at_) throw std::runtime_error("the text layout pack is cut short");
    return static_cast<std::size_t>(count);
  }
  std::int64_t getSigned() {
    const std::uint64_t raw = getSize();
    return static_cast<std::int64_t>(raw >> 1) ^ -static_cast<std::int64_t>(raw & 1);
  }
  // The result points into the pack's bytes and is valid only as long as they are.
  std::string_view getString() {
    const std::span<const std::byte> raw = take(getCount());
    return {reinterpret_cast<const char*>(raw.data()), raw.size()};
  }
  std::span<const std::byte> getBytes(std::size_t size) { return take(size); }
  Rect getRect() {
    Rect r;
    r.x = get<double>();
    r.y = get<double>();
    r.width = get<double>();
    r.height = get<double>();
    return r;
  }
  std::optional<Rect> getOptionalRect() {
    if (get<std::uint8_t>() == 0) return std::nullopt;
    return getRect();
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::span<const std::byte> take(std::size_t size) {
    // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could.
    if (size > bytes_.size() - at_) throw std::runtime_error("the text layout pack is cut short");
    const auto part = bytes_.subspan(at_, size);
    at_ += size;
    return part;
  }

  std::span<const std::byte> bytes_;
  std::size_t at_ = 0;
};

// The pack in use, read once when it is handed over.
struct Pack {
  std::vector<std::byte> bytes;    // the pack's own copy: entries and keys point into it
  std::vector<std::string> fonts;  // fingerprints, sorted
  std::unordered_map<std::string_view, std::span<const std::byte>> entries;
  // Fonts of stored layouts, by description and direction; the font list keeps its fonts for
  // the whole process, so a font once loaded stays right.
  std::map<std::pair<std::string, bool>, GObjectRef<PangoFont>, std::less<>> loaded;
};

Pack& pack() {
  static Pack instance;
  return instance;
}

// Loads a font the first time it is asked for and returns the kept one afterwards. The direction
// is part of the key because the font is loaded through that direction's context. A font that
// cannot be loaded throws, which makes the entry unusable.
PangoFont* fontFor(std::string_view description, Direction direction) {
  const bool ltr = direction == Direction::LeftToRight;
  auto& loaded = pack().loaded;
  auto it = loaded.find(std::pair<std::string, bool>(description, ltr));
  if (it != loaded.end()) return it->second.get();
  const std::string text(description);
  PangoFontDescription* font = pango_font_description_from_string(text.c_str());
  PangoFont* made = pango_font_map_load_font(fonts::FontList::shared().fontMap(),
                                             pangoContextFor(direction), font);
  pango_font_description_free(font);
  if (made == nullptr) throw std::runtime_error("font " + text + " of a stored layout is gone");
  return loaded.emplace(std::pair(text, ltr), GObjectRef<PangoFont>::adopt(made))
      .first->second.get();
}

void check(bool holds) {
  if (!holds) throw std::runtime_error("a stored text layout does not fit its markup");
}

// Rebuilds a layout from its entry and the model of the same markup. Paragraph, run and font
// indexes are checked before use, and a mismatch throws, so a half-filled layout is never
// returned.
std::shared_ptr<TextLayoutData> decode(std::span<const std::byte> entry, const TextModel& model,
                                       double boxWidth, double boxHeight) {
  Reader in(entry);
  auto data = std::make_shared<TextLayoutData>();
  data->model = model;
  data->boxWidth = boxWidth;
  data->boxHeight = boxHeight;
  std::vector<std::string_view> fonts(in.getCount());
  for (auto& font : fonts) font = in.getString();
  check(in.getSize() == model.paragraphs.size());
  for (const Paragraph& paragraph : model.paragraphs) {
    std::string text;
    for (const Run& run : paragraph.runs) text += run.text;
    // No Pango layout is kept here: the fonts come from the pack and the glyphs from glyphStrings.
    data->paragraphs.push_back({{}, std::move(text)});
  }
  const std::size_t lineCount = in.getCount();
  for (std::size_t i = 0; i < lineCount; ++i) {
    LineBox line;
    line.paragraph = in.getSize();
    line.textStart = in.getSize();
    line.textLength = in.getSize();
    line.baseline = in.get<double>();
    line.logical = in.getRect();
    line.ink = in.getRect();
    line.hanging = in.get<double>();
    check(line.paragraph < model.paragraphs.size());
    const std::size_t textSize = data->paragraphs[line.paragraph].text.size();
    // The start is tested first so that the subtraction cannot wrap: of 10 bytes, start 8 allows a
    // length of 2 but not 3.
    check(line.textStart <= textSize && line.textLength <= textSize - line.textStart);
    const Paragraph& paragraph = model.paragraphs[line.paragraph];
    std::vector<PlacedRun> runs(in.getCount());
    for (PlacedRun& placed : runs) {
      const std::size_t font = in.getSize();
      check(font < fonts.size());
      placed.font = fontFor(fonts[font], paragraph.direction);
      placed.run = in.getSize();
      check(placed.run < paragraph.runs.size());
      placed.x = in.get<double>();
      placed.baseline = in.get<double>();
      placed.background = in.getRect();
      placed.glyphInk = in.getRect();
      placed.underline = in.getOptionalRect();
      placed.lineThrough = in.getOptionalRect();
      const std::size_t glyphCount = in.getCount();
      PangoGlyphString* glyphs = pango_glyph_string_new();
      // Recorded before the next read can throw; placed.glyphs only points to the string.
      data->glyphStrings.emplace_back(glyphs);
      pango_glyph_string_set_size(glyphs, static_cast<int>(glyphCount));
      for (std::size_t g = 0; g < glyphCount; ++g) {
        PangoGlyphInfo& glyph = glyphs->glyphs[g];
        glyph.glyph = static_cast<PangoGlyph>(in.getSize());
        glyph.geometry.width = static_cast<PangoGlyphUnit>(in.getSigned());
        glyph.geometry.x_offset = static_cast<PangoGlyphUnit>(in.getSigned());
        glyph.geometry.y_offset = static_cast<PangoGlyphUnit>(in.getSigned());
        const auto attributes = in.getSize();
        glyph.attr.is_cluster_start = (attributes & kClusterStart) != 0;
        glyph.attr.is_color = (attributes & kColor) != 0;
        glyphs->log_clusters[g] = static_cast<gint>(in.getSigned());
      }
      placed.glyphs = glyphs;
    }
    data->lines.push_back(line);
    data->lineRuns.push_back(std::move(runs));
  }
  data->ink = in.getRect();
  data->painted = in.getRect();
  // Bytes left over mean the entry was written in another form.
  check(in.atEnd());
  return data;
}

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Two documents share a key only if their sizes and their markup print alike, attribute order
// included. The size comes first, such as 0x1.9p+6x0x1.9p+5 for a box of 100 by 50, then the
// markup.
std::string layoutKey(const markup::Document& document, double boxWidth, double boxHeight) {
  struct Appender : pugi::xml_writer {
    std::string text;
    void write(const void* data, std::size_t size) override {
      text.append(static_cast<const char*>(data), size);
    }
  } key;
  // Exact sizes: hexadecimal floating point.
  char box[64];
  // Each number takes at most 24 characters, so 51 bytes with the separators and the terminator
  // are enough.
  std::snprintf(box, sizeof box, "%ax%a ", boxWidth, boxHeight);
  key.text = box;
  document.root().print(key, "", pugi::format_raw);
  return std::move(key.text);
}

std::size_t useLayoutsMadeAtBuild(std::span<const std::byte> bytes) {
  Pack& used = pack();
  if (used.bytes.size() == bytes.size() &&
      std::equal(used.bytes.begin(), used.bytes.end(), bytes.begin())) {
    return used.entries.size();
  }
  used = Pack{};
  used.bytes.assign(bytes.begin(), bytes.end());
  try {
    Reader in(used.bytes);
    const std::span<const std::byte> magic = in.getBytes(kMagic.size());
    if (std::memcmp(magic.data(), kMagic.data(), kMagic.size()) != 0) return 0;
    std::vector<std::string> fonts(in.getCount());
    for (auto& font : fonts) font = in.getString();
    const std::size_t count = in.getCount();
    std::unordered_map<std::string_view, std::span<const std::byte>> entries;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view key = in.getString();
      entries.emplace(key, in.getBytes(in.getCount()));
    }
    if (!in.atEnd()) return 0;
    used.fonts = sorted(std::move(fonts));
    used.entries = std::move(entries);
  } catch (const std::exception&) {
    return 0;
  }
  return used.entries.size();
}

// Both lists are sorted, so the order of the fonts does not matter, but one font more, less or
// different puts the whole pack out of use. Without entries the fingerprints are not asked for.
bool layoutsMadeAtBuildInUse() {
  const Pack& used = pack();
  return !used.entries.empty() && sorted(fonts::FontList::shared().fingerprints()) == used.fonts;
}

std::optional<TextLayout> layoutMadeAtBuild(const std::string& key, const TextModel& model,
                                            double boxWidth, double boxHeight) {
  if (!layoutsMadeAtBuildInUse()) return std::nullopt;
  const auto found = pack().entries.find(key);
  if (found == pack().entries.end()) return std::nullopt;
  // A stored layout that does not decode counts as missing, so the caller computes it.
  try {
    return TextLayout(decode(found->second, model, boxWidth, boxHeight));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace rt::text
