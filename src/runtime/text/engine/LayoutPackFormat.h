#pragma once

#include <cstdint>
#include <string_view>

namespace rt::text::pack_format {

// A text layout pack: the magic, the fingerprints of the fonts, then per layout its key, the
// length of its entry and the entry. Whole numbers are written in seven-bit groups, low group
// first (signed ones with the sign in the lowest bit), so the many small ones of glyph strings
// take a byte; coordinates are doubles in the byte order of the machine that builds the program
// and runs it. The build writes packs (build/LayoutPackWriter.h), the program reads them
// (LayoutPack.h).
//
// An entry: its fonts (each a Pango font description), the paragraph count, the line count, then
// per line its paragraph, text range, baseline, logical and ink rectangles, hanging advance and
// placed runs (font index, run index, origin, background, glyph ink, optional underline and
// line-through, glyphs), and last the ink and painted rectangles of the whole block.
constexpr std::string_view kMagic = "pg-text-layouts 1\n";

// Glyph attributes as stored.
constexpr std::uint64_t kClusterStart = 1;
constexpr std::uint64_t kColor = 2;

}  // namespace rt::text::pack_format
