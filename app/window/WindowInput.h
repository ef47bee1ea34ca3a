#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <SDL_events.h>

#include "runtime/render/Letterbox.h"

namespace rt {
class PointerInput;
}

namespace window {

// Hands the window's touch and mouse events to the stage's pointer input, in stage coordinates.
// The mouse is pointer 0 and each finger gets its own id from 1; the mouse events SDL makes up
// from touches, and the touches it makes up from the mouse, are left out so that nothing
// arrives twice. A press anywhere in the window reaches the stage, in a letterbox bar too (it hits
// nothing there but may drag the screen), and is followed wherever it goes.
class WindowInput {
 public:
  explicit WindowInput(rt::PointerInput& input) : input_(input) {}

  // Where the stage lies in the drawable area, and how many drawable pixels make one window
  // point (more than one on a high-density display).
  void setGeometry(const rt::render::Letterbox& letterbox, double pixelsPerPoint);

  // Handles a pointer event; false for every other event.
  bool handle(const SDL_Event& event);

  // The mouse left the window; a press goes on, since SDL follows it beyond the window.
  void mouseLeft();
  // The window lost the pointer with its focus: every press is forgotten, each on its own.
  void cancel();

 private:
  using FingerKey = std::pair<SDL_TouchID, SDL_FingerID>;

  rt::Point fingerPixel(const SDL_TouchFingerEvent& finger) const;
  rt::Point mousePixel(int x, int y) const;
  void mouseMoved(rt::Point pixel, std::uint32_t ms);
  int idFor(const FingerKey& key);

  rt::PointerInput& input_;
  rt::render::Letterbox letterbox_;
  double pixelsPerPoint_ = 1;
  std::map<FingerKey, int> fingers_;
  bool mousePressed_ = false;
  bool mouseOverStage_ = false;
};

}  // namespace window
