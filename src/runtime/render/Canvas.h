#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/model/Geometry.h"

namespace rt::text {
struct BlockRegistration;
}

namespace rt::render {

// What the compositor asks of a drawing surface, in stage units. The compositor decides what is
// drawn and in which order; a canvas only puts it on pixels (or records it, in tests).
class Canvas {
 public:
  virtual ~Canvas() = default;

  // The SVG `asset` (a name in the program's picture table) filling `stageRect`, at opacity
  // `alpha`.
  virtual void drawPicture(std::string_view asset, const Rect& stageRect, double alpha) = 0;

  // A text block laid out in its box; `boxToStage` maps box coordinates (origin at the box's
  // top-left corner) to the stage and carries the opacity.
  virtual void drawText(const text::BlockRegistration& block, const Transform& boxToStage) = 0;

  // A rectangle filled with the colour 0xRRGGBB at opacity `alpha`.
  virtual void fillRect(const Rect& stageRect, std::uint32_t rgb, double alpha) = 0;

  // How many of the canvas's pixels one stage unit spans. A screen drawn away from its place is
  // moved by whole pixels, so that its pictures keep the pixel sizes they were drawn at.
  virtual double pixelsPerUnit() const { return 1; }
};

}  // namespace rt::render
