#include "window/WindowIcon.h"

#include <SDL.h>

namespace window {
namespace {

constexpr int kIconSize = 64;

}  // namespace

void showApplicationIcon(SDL_Window* window) {
  const auto pixels = iconAssets().find("icon.rgba");
  if (pixels.size() != std::size_t(kIconSize) * kIconSize * 4) return;
  // SDL only reads the pixels: it copies them for the window system.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::byte*>(pixels.data()), kIconSize,
                                         kIconSize, 32, kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace window
