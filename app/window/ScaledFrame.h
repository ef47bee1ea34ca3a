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

}  // namespace window
