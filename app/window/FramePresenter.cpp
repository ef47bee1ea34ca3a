#include "window/FramePresenter.h"

#include <SDL.h>

namespace window {

void FramePresenter::TextureDestroyer::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

void FramePresenter::forgetTexture() { texture_.reset(); }

bool FramePresenter::textureFits(const rt::render::FrameImage& frame) {
  if (texture_ && width_ == frame.width && height_ == frame.height) return true;
  forgetTexture();
  // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 is.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   frame.width, frame.height));
  if (!texture_) return false;
  // Frames are opaque; copying without blending keeps every pixel exactly as composed.
  // A frame shown scaled is smoothed rather than shown in blocks of pixels.
  if (SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE) != 0 ||
      SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear) != 0) {
    forgetTexture();
    return false;
  }
  width_ = frame.width;
  height_ = frame.height;
  return true;
}

bool FramePresenter::upload(const rt::render::FrameImage& frame, const SDL_Rect* area) {
  if (!textureFits(frame)) return false;
  if (SDL_UpdateTexture(texture_.get(), nullptr, frame.pixels, frame.stride) == 0 &&
      (!area || (SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) == 0 &&
                 SDL_RenderClear(renderer_) == 0)) &&
      SDL_RenderCopy(renderer_, texture_.get(), nullptr, area) == 0) {
    return true;
  }
  forgetTexture();
  return false;
}

bool FramePresenter::show(const rt::render::FrameImage& frame, const SDL_Rect* area) {
  if (!frame.pixels) return false;
  // A texture the renderer dropped without saying so fails once; a fresh one is tried before
  // the frame is given up.
  if (!upload(frame, area) && !upload(frame, area)) return false;
  SDL_RenderPresent(renderer_);
  return true;
}

bool FramePresenter::present(const rt::render::FrameImage& frame) { return show(frame, nullptr); }

bool FramePresenter::presentScaled(const rt::render::FrameImage& frame,
                                   const rt::render::PixelRect& area) {
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  return show(frame, &rect);
}

}  // namespace window
