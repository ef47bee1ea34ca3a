#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/model/Geometry.h"
#include "runtime/text/engine/RasterImage.h"
#include "runtime/text/engine/TextModel.h"

typedef struct _cairo cairo_t;

namespace rt::text {

struct TextLayoutData;

// One laid-out line, in box coordinates (origin at the box's top-left corner, y down).
struct LineBox {
  std::size_t paragraph = 0;  // index in the model
  std::size_t textStart = 0;  // byte range of the line in the paragraph's text
  std::size_t textLength = 0;
  double baseline = 0;
  Rect logical;  // from the line's left edge over its advance; font ascent to descent
  Rect ink;      // glyphs, underline and line-through as drawn
  // Width of the white space that ends the line and hangs past its alignment, at the line's
  // right end in a left-to-right paragraph, at its left end in a right-to-left one.
  double hanging = 0;
};

// A block of rich text laid out in its box (see layOut in LayoutEngine.h). Immutable; copies
// share the laid-out lines.
class TextLayout {
 public:
  explicit TextLayout(std::shared_ptr<const TextLayoutData> data);

  const TextModel& model() const;
  double boxWidth() const;
  double boxHeight() const;

  const std::vector<LineBox>& lines() const;
  // The text that was laid out for a paragraph: its runs' texts joined, exactly as written.
  const std::string& paragraphText(std::size_t paragraph) const;

  // Union of every line's ink.
  Rect inkBounds() const;
  // Ink and run backgrounds: everything draw() may paint.
  Rect paintedBounds() const;

  // Draws the block with the box's top-left corner at the user-space origin of `cr`, under any
  // transform. Lines below the box are drawn as well; nothing is clipped.
  void draw(cairo_t* cr) const;

  // Draws the block into a new image covering paintedBounds(), `pixelScale` pixels per box pixel.
  RasterImage rasterize(double pixelScale) const;

 private:
  friend class LayoutPackWriter;

  std::shared_ptr<const TextLayoutData> data_;
};

}  // namespace rt::text
