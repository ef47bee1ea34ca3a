#include "window/RestingScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace window {

std::optional<session::GuideSession::Gesture> gestureOf(const SDL_Event& event) {
  using Gesture = session::GuideSession::Gesture;
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_KEYDOWN:
      return Gesture::Begins;
    case SDL_FINGERMOTION:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return Gesture::Moves;
    case SDL_FINGERUP:
    case SDL_MOUSEBUTTONUP:
    case SDL_KEYUP:
      return Gesture::Ends;
    default:
      return std::nullopt;
  }
}

void RestingScreen::rest(bool resting, Presenter& presenter) {
  if (resting == resting_) return;
  resting_ = resting;
  if (!resting) {
    SDL_DisableScreenSaver();
    return;
  }
  presenter.present([](const rt::render::FrameTarget& target) {
    // Opaque black, as the frames are written: 32-bit pixels, alpha in the high byte.
    for (int y = 0; y < target.height; ++y) {
      auto* row =
          reinterpret_cast<std::uint32_t*>(target.pixels + std::ptrdiff_t(y) * target.stride);
      std::fill(row, row + target.width, 0xFF000000u);
    }
    return true;
  });
  SDL_EnableScreenSaver();
}

}  // namespace window
