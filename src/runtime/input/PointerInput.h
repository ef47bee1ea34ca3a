#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/input/SwipeRecognizer.h"
#include "runtime/layout/Geometry.h"

namespace rt {

class Stage;
class DisplayObject;
class Button;

// Turns pointer events in stage coordinates into clicks and swipes. A click is a press and a
// release on the same topmost interactive object; in gesture mode a quick, long, mostly
// horizontal one-finger drag is a swipe instead, and never also a click.
class PointerInput {
 public:
  static constexpr int kMouse = 0;  // pointer id of the mouse; touches use other ids

  explicit PointerInput(Stage& stage) : stage_(stage) {}

  void pointerDown(int id, Point at, std::uint32_t ms);
  void pointerMove(int id, Point at, std::uint32_t ms);
  void pointerUp(int id, Point at, std::uint32_t ms);
  // The window lost the pointer: forget the press without a click or swipe.
  void cancel();

  SwipeRecognizer& recognizer() { return recognizer_; }

 private:
  struct Press {
    int id;
    Point start;
    std::uint32_t startMs;
    std::weak_ptr<DisplayObject> target;
    std::string field;
    bool otherFinger = false;
  };

  void updateButtonStates(int id, Point at);
  void setButtonState(std::weak_ptr<Button>& slot, Button* button, int state);

  Stage& stage_;
  SwipeRecognizer recognizer_;
  std::optional<Press> press_;
  std::weak_ptr<Button> pressedLook_;
  std::weak_ptr<Button> hovered_;
};

}  // namespace rt
