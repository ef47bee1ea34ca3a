#include "window/FramePresenter.h"

#include <SDL.h>

namespace window {

FramePresenter::~FramePresenter() { forgetTexture(); }

void FramePresenter::forgetTexture() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void FramePresenter::present(const rt::render::FrameImage& frame) {
  if (!frame.pixels) return;
  if (!texture_ || width_ != frame.width || height_ != frame.height) {
    forgetTexture();
    // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 is.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 frame.width, frame.height);
    if (!texture_) return;
    // Frames are opaque; copying without blending keeps every pixel exactly as composed.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = frame.width;
    height_ = frame.height;
  }
  SDL_UpdateTexture(texture_, nullptr, frame.pixels, frame.stride);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace window
