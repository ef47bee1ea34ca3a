#pragma once

#include <memory>

#include "runtime/render/FrameRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace window {

// Shows composed frames in the window: each frame is uploaded into a streaming texture of its
// own size and copied onto the renderer's output pixel for pixel.
class FramePresenter {
 public:
  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Uploads `frame` (of the renderer's output size) and shows it. False when SDL could not take
  // it, even on a fresh texture: the window then keeps what it showed before.
  bool present(const rt::render::FrameImage& frame);
  // The renderer lost its textures: the next frame makes a new one.
  void forgetTexture();

 private:
  struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const;
  };

  bool textureFits(const rt::render::FrameImage& frame);
  bool upload(const rt::render::FrameImage& frame);

  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDestroyer> texture_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace window
