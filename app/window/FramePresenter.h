#pragma once

#include <memory>

#include "runtime/render/FrameRenderer.h"
#include "runtime/render/Letterbox.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace window {

// Shows composed frames in the window: each frame is uploaded into a streaming texture of its
// own size and copied onto the renderer's output, pixel for pixel or scaled into an area of it.
class FramePresenter {
 public:
  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Uploads `frame` (of the renderer's output size) and shows it. False when SDL could not take
  // it, even on a fresh texture: the window then keeps what it showed before.
  bool present(const rt::render::FrameImage& frame);
  // Shows `frame` scaled into `area` of the output, black around it.
  bool presentScaled(const rt::render::FrameImage& frame, const rt::render::PixelRect& area);
  // The renderer lost its textures: the next frame makes a new one.
  void forgetTexture();

 private:
  struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const;
  };

  bool textureFits(const rt::render::FrameImage& frame);
  // Uploads `frame` and copies it onto `area` of the output, or onto all of it when none.
  bool upload(const rt::render::FrameImage& frame, const SDL_Rect* area);
  bool show(const rt::render::FrameImage& frame, const SDL_Rect* area);

  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDestroyer> texture_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace window
