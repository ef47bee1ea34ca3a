#pragma once

#include "runtime/render/FrameRenderer.h"
#include "runtime/render/Surface.h"

namespace window {

// A frame of the stage's own size scaled smoothly into a frame of a window's size, letterboxed
// on black as the window shows the stage.
class ScaledFrame {
 public:
  ScaledFrame(const rt::render::FrameImage& frame, int windowWidth, int windowHeight);

  // Empty where no frame of that size could be made.
  rt::render::FrameImage image() const;

 private:
  rt::render::Surface surface_;
};

// Draws `frame` scaled smoothly into `target`, letterboxed on black; false where it cannot.
bool drawScaled(const rt::render::FrameImage& frame, const rt::render::FrameTarget& target);
// Copies `frame` into `target` of the same size, row by row; false where the sizes differ.
bool drawCopy(const rt::render::FrameImage& frame, const rt::render::FrameTarget& target);

}  // namespace window
