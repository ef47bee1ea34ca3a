#include "window/SurfacePresenter.h"

#include <SDL.h>

#include <memory>

namespace window {
namespace {

// Cairo's ARGB32 is a native-endian 32-bit word, as SDL's ARGB8888 and RGB888 (its XRGB) are.
bool drawsLikeCairo(const SDL_PixelFormat& format) {
  return format.format == SDL_PIXELFORMAT_ARGB8888 || format.format == SDL_PIXELFORMAT_RGB888;
}

struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

}  // namespace

std::unique_ptr<SurfacePresenter> SurfacePresenter::open(SDL_Window* window) {
  if (!SDL_GetWindowSurface(window)) return nullptr;
  return std::unique_ptr<SurfacePresenter>(new SurfacePresenter(window));
}

PixelSize SurfacePresenter::size() {
  PixelSize size;
  SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  return size;
}

bool SurfacePresenter::present(const Draw& draw) {
  // SDL makes the surface again when the window's size changed.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool drawn = false;
  if (drawsLikeCairo(*surface->format)) {
    drawn =
        draw({static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch});
  } else {
    // A window system of another pixel format: drawn apart and converted on the way.
    const std::unique_ptr<SDL_Surface, SurfaceFreer> frame(
        SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888));
    drawn = frame &&
            draw({static_cast<std::uint8_t*>(frame->pixels), frame->w, frame->h, frame->pitch});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (drawn) drawn = SDL_BlitSurface(frame.get(), nullptr, surface, nullptr) == 0;
    return drawn && SDL_UpdateWindowSurface(window_) == 0;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return drawn && SDL_UpdateWindowSurface(window_) == 0;
}

}  // namespace window
