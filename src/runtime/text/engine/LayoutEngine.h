#pragma once

#include "runtime/markup/Document.h"
#include "runtime/text/engine/TextLayout.h"
#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// Lays out a rich-text document inside a box of boxWidth × boxHeight pixels with the fonts of
// rt::fonts::FontList::shared(). The usual path for a text block is
//
//   const TextLayout layout = layOut(*document, width, height);
//   const RasterImage image = layout.rasterize(pixelScale);  // once; the caller caches it
//
// Rules:
// - Lines wrap at the inner width (box width less paddingLeft and paddingRight) less the
//   paragraph's indents; Pango itemises, shapes, breaks and justifies, lines are placed here.
// - Each paragraph has the base direction it names ("ltr" in all markup of the guide), never one
//   guessed from its text. "start"/"end" are the left/right inner edges in a left-to-right
//   paragraph. "justify" widens every line but the last, which takes textAlignLast; textJustify
//   only matters in justified paragraphs, and Pango widens word gaps in both cases (widening
//   letter gaps would break the joining of Arabic script).
// - The first baseline lies paddingTop plus the first line's ascent below the box top; every
//   further baseline lies lineHeight × fontSize lower (the largest value among the runs in the
//   line wins), plus paragraphSpaceAfter and paragraphSpaceBefore between paragraphs. A line
//   height of 0 puts every line on the first baseline.
// - trackingRight adds that share of the font size between characters (Pango letter spacing,
//   applied after shaping, so joined letters stay joined; none is added at either end of a line,
//   so an "end" line of right-to-left text is placed exactly as with spacing after each character).
// - White space that ends a line, where it wraps or where its paragraph ends, hangs: "end",
//   "center" and the last line of a justified paragraph are placed as if it were not there, so
//   a paragraph that ends with a space still ends at the edge. It stays in the line's text and
//   advance (LineBox::hanging says how much of it hangs). A no-break space does not hang.
// - Underline and line-through are at least 0.05 em thick.
// - Text is laid out exactly as written: whitespace, no-break spaces, joiners and direction marks
//   are never collapsed or dropped. Lines below the box are laid out and drawn too.
// A document whose layout was made at build time (LayoutPack.h) gets that layout.
TextLayout layOut(const markup::Document& document, double boxWidth, double boxHeight);
TextLayout layOut(const TextModel& model, double boxWidth, double boxHeight);

}  // namespace rt::text
