/*
 * Turns SDL touch and mouse events into calls on the stage's pointer input, converting window
 * positions to drawable pixels and then, through the letterbox, to stage coordinates. The finger
 * map and the two mouse flags remember what is down or hovering, so that finger moves and all
 * releases are passed on only for a press still known. Positions are converted with the geometry
 * last set, so setGeometry() must come before the first event and after each change of size.
 */
#include "window/WindowInput.h"

#include <algorithm>

#include <SDL_timer.h>

#include "runtime/stage/PointerInput.h"

namespace window {

void WindowInput::setGeometry(const rt::render::Letterbox& letterbox, double pixelsPerPoint) {
  letterbox_ = letterbox;
  pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

rt::Point WindowInput::fingerPixel(const SDL_TouchFingerEvent& finger) const {
  // SDL gives touch positions as fractions of the window.
  return {double(finger.x) * letterbox_.windowWidth(),
          double(finger.y) * letterbox_.windowHeight()};
}

// At 2 pixels per point, window x 10 covers pixels 20 and 21, and its centre is 21.
rt::Point WindowInput::mousePixel(int x, int y) const {
  // The centre of the window point, in drawable pixels.
  return {(x + 0.5) * pixelsPerPoint_, (y + 0.5) * pixelsPerPoint_};
}

// With ids 1 and 3 in use the next finger gets 2. An id is free again once its finger is erased
// from the map.
int WindowInput::idFor(const FingerKey& key) {
  // The smallest id no finger down now uses.
  int id = rt::PointerInput::kMouse + 1;
  auto used = [&](int candidate) {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& entry) { return entry.second == candidate; });
  };
  while (used(id)) ++id;
  fingers_[key] = id;
  return id;
}

bool WindowInput::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const SDL_TouchFingerEvent& finger = event.tfinger;
      if (finger.touchId == SDL_MOUSE_TOUCHID) return true;
      const FingerKey key{finger.touchId, finger.fingerId};
      const rt::Point pixel = fingerPixel(finger);
      auto known = fingers_.find(key);
      if (event.type == SDL_FINGERDOWN) {
        // A second down for a finger already known keeps its first id and isn't reported again.
        if (known != fingers_.end()) return true;
        // Also in a letterbox bar: a swipe may start at the display's edge.
        input_.pointerDown(idFor(key), letterbox_.toStage(pixel), finger.timestamp);
      } else if (known != fingers_.end()) {
        const int id = known->second;
        const rt::Point at = letterbox_.toStage(pixel);
        if (event.type == SDL_FINGERMOTION) {
          input_.pointerMove(id, at, finger.timestamp);
        } else {
          // The id was copied out above because erasing invalidates the iterator.
          fingers_.erase(known);
          input_.pointerUp(id, at, finger.timestamp);
        }
      }
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& button = event.button;
      if (button.which == SDL_TOUCH_MOUSEID) return true;
      if (button.button != SDL_BUTTON_LEFT) return true;
      const rt::Point pixel = mousePixel(button.x, button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        if (mousePressed_) return true;
        mousePressed_ = true;
        input_.pointerDown(rt::PointerInput::kMouse, letterbox_.toStage(pixel), button.timestamp);
      } else if (mousePressed_) {
        mousePressed_ = false;
        input_.pointerUp(rt::PointerInput::kMouse, letterbox_.toStage(pixel), button.timestamp);
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      const SDL_MouseMotionEvent& motion = event.motion;
      if (motion.which == SDL_TOUCH_MOUSEID) return true;
      mouseMoved(mousePixel(motion.x, motion.y), motion.timestamp);
      return true;
    }
    default:
      return false;
  }
}

void WindowInput::mouseMoved(rt::Point pixel, std::uint32_t ms) {
  if (mousePressed_) {
    input_.pointerMove(rt::PointerInput::kMouse, letterbox_.toStage(pixel), ms);
    return;
  }
  // Without a press, only positions on the stage count: moving into a letterbox bar is treated
  // like leaving the window.
  auto at = letterbox_.stageAt(pixel);
  if (at) {
    mouseOverStage_ = true;
    input_.pointerMove(rt::PointerInput::kMouse, *at, ms);
  } else {
    mouseLeft();
  }
}

void WindowInput::mouseLeft() {
  if (mousePressed_ || !mouseOverStage_) return;
  // Whatever the mouse rested on is left, unless a finger is down meanwhile.
  mouseOverStage_ = false;
  input_.cancel(rt::PointerInput::kMouse, SDL_GetTicks());
}

// Forgetting the fingers also means that their later moves and releases find no entry and are
// ignored, until a new down.
void WindowInput::cancel() {
  // Each pointer's press ends on its own, as if each were lost apart.
  const std::uint32_t now = SDL_GetTicks();
  for (const auto& [key, id] : fingers_) input_.cancel(id, now);
  fingers_.clear();
  if (mousePressed_ || mouseOverStage_) input_.cancel(rt::PointerInput::kMouse, now);
  mousePressed_ = false;
  mouseOverStage_ = false;
}

}  // namespace window
