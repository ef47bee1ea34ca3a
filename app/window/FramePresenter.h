#pragma once

#include "runtime/render/FrameRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace window {

// Shows composed frames in the window: each frame is uploaded into a streaming texture of its
// own size and copied onto the renderer's output pixel for pixel.
class FramePresenter {
 public:
  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  // Uploads `frame` (of the renderer's output size) and shows it.
  void present(const rt::render::FrameImage& frame);
  // The renderer lost its textures: the next frame makes a new one.
  void forgetTexture();

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace window
