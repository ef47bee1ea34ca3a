#include "runtime/text/engine/HangingSpace.h"

#include <algorithm>

#include "runtime/text/engine/PangoParagraph.h"

namespace rt::text {
namespace {

// The part of a glyph's letter spacing that Pango sets on its right side (or its left).
int facingShare(int spacing, bool right) {
  int left = spacing / 2;
  if ((spacing & (PANGO_SCALE - 1)) == 0) left = PANGO_UNITS_ROUND(left);
  return right ? spacing - left : left;
}

// Breakable white space: a no-break space holds its words together and is no white space that
// hangs.
bool hangs(gunichar c) {
  if (c == 0x00A0 || c == 0x2007 || c == 0x202F) return false;
  return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR;
}

// Where the run of breakable white space that ends the text [start, end) begins; `end` if the
// text does not end with white space.
std::size_t trailingSpaceStart(const std::string& text, std::size_t start, std::size_t end) {
  const char* first = text.data() + start;
  const char* at = text.data() + end;
  while (at > first) {
    const char* previous = g_utf8_find_prev_char(first, at);
    if (previous == nullptr) previous = first;
    if (!hangs(g_utf8_get_char(previous))) break;
    at = previous;
  }
  return static_cast<std::size_t>(at - text.data());
}

}  // namespace

double hangingWidth(PangoLayoutLine* line, const Paragraph& paragraph,
                    const std::vector<std::size_t>& starts, const std::string& text, bool ltr) {
  const std::size_t end = static_cast<std::size_t>(line->start_index + line->length);
  const std::size_t hangFrom =
      trailingSpaceStart(text, static_cast<std::size_t>(line->start_index), end);
  if (hangFrom == end) return 0;
  std::vector<PangoGlyphItem*> runs;
  for (GSList* node = line->runs; node != nullptr; node = node->next) {
    runs.push_back(static_cast<PangoGlyphItem*>(node->data));
  }
  if (ltr) std::reverse(runs.begin(), runs.end());
  double hang = 0;
  for (PangoGlyphItem* run : runs) {
    const PangoGlyphString* glyphs = run->glyphs;
    for (int n = 0; n < glyphs->num_glyphs; ++n) {
      const int g = ltr ? glyphs->num_glyphs - 1 - n : n;
      const auto cluster = static_cast<std::size_t>(run->item->offset + glyphs->log_clusters[g]);
      if (cluster < hangFrom) {
        // The letter spacing between the last letter and the white space goes with the white
        // space: without it the letter would end the line, where Pango adds none. (A space
        // that Pango emptied where the line wraps took that spacing with it.)
        if (hang == 0) return 0;
        const Run& letter =
            paragraph.runs[runAt(starts, static_cast<std::size_t>(run->item->offset))];
        const int spacing = toPango(letter.trackingRightPercent / 100 * letter.fontSize);
        return hang + fromPango(facingShare(spacing, ltr));
      }
      hang += fromPango(glyphs->glyphs[g].geometry.width);
    }
  }
  return hang;
}

}  // namespace rt::text
