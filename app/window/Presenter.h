#pragma once

#include <functional>

#include "runtime/render/FrameRenderer.h"

namespace window {

// The size of a window's drawable area, in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// Hands whole frames to the window system. Each frame is drawn once, straight into memory the
// window system shows from (a window surface, a shared-memory buffer or a texture), and nothing
// else keeps a copy of it.
class Presenter {
 public:
  // Draws a whole frame into the pixels it is given; false when it could not.
  using Draw = std::function<bool(const rt::render::FrameTarget& target)>;

  virtual ~Presenter() = default;

  // The size of the window's drawable area now: the size a frame is drawn at.
  virtual PixelSize size() = 0;
  // Has `draw` draw a frame of size() and shows it; false when the frame could not be drawn or
  // the window system could not take it: the window then keeps what it showed before.
  virtual bool present(const Draw& draw) = 0;
  // Waits until the window system is ready for the next frame, at most until `latestMs`
  // (SDL's performance counter, in ms); returns at once where it does not say.
  virtual void awaitReady(double latestMs) { (void)latestMs; }
  // The window system dropped what frames were drawn into: the next frame starts afresh.
  virtual void forget() {}
};

}  // namespace window
