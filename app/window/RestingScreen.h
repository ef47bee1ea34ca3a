#pragma once

#include <optional>

#include "session/GuideSession.h"
#include "window/Presenter.h"

union SDL_Event;

namespace window {

// Where `event` stands in a touch, click or key press; nothing for an event that is no input.
std::optional<session::GuideSession::Gesture> gestureOf(const SDL_Event& event);

// The window at rest: black all over, and the display free to sleep, which SDL otherwise keeps
// awake while the window is open. Resting ends with the next frame the presenter shows.
class RestingScreen {
 public:
  // Shows black through `presenter` when `resting` turns true, and keeps the display awake
  // again when it turns false.
  void rest(bool resting, Presenter& presenter);
  bool resting() const { return resting_; }

 private:
  bool resting_ = false;
};

}  // namespace window
