#pragma once

#include "window/Presenter.h"

struct SDL_Window;

namespace window {

// Frames drawn straight into SDL's window surface, which on X11 is the shared-memory image the
// server copies onto the window: one copy of a frame in the program, none apart from it.
class SurfacePresenter : public Presenter {
 public:
  // Null where SDL offers the window no surface of its own without a renderer.
  static std::unique_ptr<SurfacePresenter> open(SDL_Window* window);

  PixelSize size() override;
  bool present(const Draw& draw) override;

 private:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  SDL_Window* window_;
};

}  // namespace window
