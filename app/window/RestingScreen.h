#pragma once

#include <optional>

#include "session/GuideSession.h"

struct SDL_Renderer;
union SDL_Event;

namespace window {

// Where `event` stands in a touch, click or key press; nothing for an event that is no input.
std::optional<session::GuideSession::Gesture> gestureOf(const SDL_Event& event);

// The window at rest: black all over, and the display free to sleep, which SDL otherwise keeps
// awake while the window is open. `rest(false)` keeps it awake again; the next frame shown
// covers the black.
class RestingScreen {
 public:
  explicit RestingScreen(SDL_Renderer* renderer) : renderer_(renderer) {}
  void rest(bool resting);
  bool resting() const { return resting_; }

 private:
  SDL_Renderer* renderer_;
  bool resting_ = false;
};

}  // namespace window
