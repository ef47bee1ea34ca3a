#include "window/FramePresenter.h"

#include <SDL.h>

#include <cstring>

namespace window {
namespace {

// Copies `frame` into the texture's pixels, row by row.
FramePresenter::Draw copyOf(const rt::render::FrameImage& frame) {
  return [&frame](const rt::render::FrameTarget& target) {
    const auto rowBytes = static_cast<std::size_t>(frame.width) * 4;
    if (!frame.pixels || frame.stride < static_cast<int>(rowBytes)) return false;
    for (int y = 0; y < frame.height; ++y) {
      std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride,
                  frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, rowBytes);
    }
    return true;
  };
}

}  // namespace

void FramePresenter::TextureDestroyer::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

void FramePresenter::forgetTexture() { texture_.reset(); }

bool FramePresenter::textureFits(int width, int height) {
  if (texture_ && width_ == width && height_ == height) return true;
  forgetTexture();
  // Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 is.
  texture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   width, height));
  if (!texture_) return false;
  // Frames are opaque; copying without blending keeps every pixel exactly as composed.
  // A frame shown scaled is smoothed rather than shown in blocks of pixels.
  if (SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE) != 0 ||
      SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear) != 0) {
    forgetTexture();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool FramePresenter::copy(const SDL_Rect* area) {
  return (!area || (SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE) == 0 &&
                    SDL_RenderClear(renderer_) == 0)) &&
         SDL_RenderCopy(renderer_, texture_.get(), nullptr, area) == 0;
}

bool FramePresenter::show(int width, int height, const Draw& draw, const SDL_Rect* area) {
  if (width <= 0 || height <= 0) return false;
  // A texture the renderer dropped without saying so fails once; a fresh one is tried before
  // the frame is given up.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!textureFits(width, height)) continue;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) {
      forgetTexture();
      continue;
    }
    const bool drawn = draw({static_cast<std::uint8_t*>(pixels), width, height, pitch});
    SDL_UnlockTexture(texture_.get());
    if (!drawn) return false;
    if (copy(area)) {
      SDL_RenderPresent(renderer_);
      return true;
    }
    forgetTexture();
  }
  return false;
}

bool FramePresenter::present(int width, int height, const Draw& draw) {
  return show(width, height, draw, nullptr);
}

bool FramePresenter::presentScaled(int width, int height, const Draw& draw,
                                   const rt::render::PixelRect& area) {
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  return show(width, height, draw, &rect);
}

bool FramePresenter::present(const rt::render::FrameImage& frame) {
  return show(frame.width, frame.height, copyOf(frame), nullptr);
}

bool FramePresenter::presentScaled(const rt::render::FrameImage& frame,
                                   const rt::render::PixelRect& area) {
  const SDL_Rect rect{area.x, area.y, area.width, area.height};
  return show(frame.width, frame.height, copyOf(frame), &rect);
}

std::unique_ptr<RendererPresenter> RendererPresenter::open(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  return std::unique_ptr<RendererPresenter>(new RendererPresenter(renderer));
}

RendererPresenter::~RendererPresenter() {
  frames_.forgetTexture();
  SDL_DestroyRenderer(renderer_);
}

PixelSize RendererPresenter::size() {
  PixelSize size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

}  // namespace window
