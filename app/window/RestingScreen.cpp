#include "window/RestingScreen.h"

#include <SDL.h>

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

void RestingScreen::rest(bool resting) {
  if (resting == resting_) return;
  resting_ = resting;
  if (!resting) {
    SDL_DisableScreenSaver();
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  SDL_EnableScreenSaver();
}

}  // namespace window
