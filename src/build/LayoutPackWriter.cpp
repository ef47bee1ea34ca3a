#include "build/LayoutPackWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include <pango/pangocairo.h>

#include "runtime/text/engine/LayoutEngine.h"
#include "runtime/text/engine/LayoutPack.h"
#include "runtime/text/engine/LayoutPackFormat.h"
#include "runtime/text/engine/ModelReader.h"
#include "runtime/text/engine/TextLayoutData.h"

namespace rt::text {
namespace {

using pack_format::kClusterStart;
using pack_format::kColor;
using pack_format::kMagic;

// Writes the numbers and strings of a pack (runtime/text/engine/LayoutPackFormat.h).
class Writer {
 public:
  template <typename T>
  void put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out_.append(raw, sizeof(T));
  }
  void putSize(std::uint64_t value) {
    while (value >= 0x80) {
      out_.push_back(static_cast<char>((value & 0x7F) | 0x80));
      value >>= 7;
    }
    out_.push_back(static_cast<char>(value));
  }
  void putSigned(std::int64_t value) {
    putSize((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
  }
  void putString(std::string_view text) {
    putSize(text.size());
    out_.append(text);
  }
  void putRect(const Rect& r) {
    put(r.x);
    put(r.y);
    put(r.width);
    put(r.height);
  }
  void putOptionalRect(const std::optional<Rect>& r) {
    put(static_cast<std::uint8_t>(r.has_value()));
    if (r) putRect(*r);
  }
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

std::string descriptionOf(PangoFont* font) {
  PangoFontDescription* description = pango_font_describe_with_absolute_size(font);
  char* text = pango_font_description_to_string(description);
  std::string described(text);
  g_free(text);
  pango_font_description_free(description);
  return described;
}

std::string encode(const TextLayoutData& data) {
  Writer out;
  std::vector<PangoFont*> fonts;
  for (const auto& runs : data.lineRuns) {
    for (const PlacedRun& placed : runs) {
      if (std::find(fonts.begin(), fonts.end(), placed.font) == fonts.end())
        fonts.push_back(placed.font);
    }
  }
  out.putSize(fonts.size());
  for (PangoFont* font : fonts) out.putString(descriptionOf(font));
  out.putSize(data.paragraphs.size());
  out.putSize(data.lines.size());
  for (std::size_t i = 0; i < data.lines.size(); ++i) {
    const LineBox& line = data.lines[i];
    out.putSize(line.paragraph);
    out.putSize(line.textStart);
    out.putSize(line.textLength);
    out.put(line.baseline);
    out.putRect(line.logical);
    out.putRect(line.ink);
    out.put(line.hanging);
    out.putSize(data.lineRuns[i].size());
    for (const PlacedRun& placed : data.lineRuns[i]) {
      out.putSize(static_cast<std::size_t>(std::find(fonts.begin(), fonts.end(), placed.font) -
                                           fonts.begin()));
      out.putSize(placed.run);
      out.put(placed.x);
      out.put(placed.baseline);
      out.putRect(placed.background);
      out.putRect(placed.glyphInk);
      out.putOptionalRect(placed.underline);
      out.putOptionalRect(placed.lineThrough);
      const PangoGlyphString* glyphs = placed.glyphs;
      out.putSize(static_cast<std::size_t>(glyphs->num_glyphs));
      for (int g = 0; g < glyphs->num_glyphs; ++g) {
        const PangoGlyphInfo& glyph = glyphs->glyphs[g];
        out.putSize(glyph.glyph);
        out.putSigned(glyph.geometry.width);
        out.putSigned(glyph.geometry.x_offset);
        out.putSigned(glyph.geometry.y_offset);
        out.putSize((glyph.attr.is_cluster_start ? kClusterStart : 0) |
                    (glyph.attr.is_color ? kColor : 0));
        out.putSigned(glyphs->log_clusters[g]);
      }
    }
  }
  out.putRect(data.ink);
  out.putRect(data.painted);
  return std::move(out.bytes());
}

}  // namespace

LayoutPackWriter::LayoutPackWriter(std::vector<std::string> fonts) : fonts_(std::move(fonts)) {}

void LayoutPackWriter::add(const markup::Document& document, double boxWidth, double boxHeight) {
  std::string key = layoutKey(document, boxWidth, boxHeight);
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return;
  const TextLayout layout = layOut(readModel(document), boxWidth, boxHeight);
  entries_.push_back(encode(*layout.data_));
  keys_.push_back(std::move(key));
}

std::string LayoutPackWriter::bytes() const {
  Writer out;
  out.bytes().append(kMagic);
  out.putSize(fonts_.size());
  for (const std::string& font : fonts_) out.putString(font);
  out.putSize(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    out.putString(keys_[i]);
    out.putString(entries_[i]);
  }
  return std::move(out.bytes());
}

}  // namespace rt::text
