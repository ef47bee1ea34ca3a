#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/input/FingerTrack.h"
#include "runtime/input/SwipeRecognizer.h"
#include "runtime/model/Geometry.h"
#include "runtime/stage/ScreenFollow.h"

namespace rt {

class Stage;
class DisplayObject;
class Button;

// Turns pointer events in stage coordinates into clicks and swipes, each pointer on its own. A
// click is a press and a release of one pointer on the same topmost interactive object; several
// pointers on one object click it once. In gesture mode the first pointer that drags sideways
// moves the screen (see ScreenFollow) and owns the gesture: from then on every other pointer, down
// already or pressed later, does nothing (no click, no drag, no swipe) until it lifts, so that one
// gesture changes the screen once at most, whatever the fingers do. Released as the recogniser's
// swipe, the drag is a swipe and never also a click. A press outside the stage (in a letterbox
// bar) hits nothing but may drag.
class PointerInput {
 public:
  static constexpr int kMouse = 0;  // pointer id of the mouse; touches use other ids

  explicit PointerInput(Stage& stage);

  void pointerDown(int id, Point at, std::uint32_t ms);
  void pointerMove(int id, Point at, std::uint32_t ms);
  void pointerUp(int id, Point at, std::uint32_t ms);
  // The pointer `id` is lost (it left the window or the window lost its focus): its press is
  // forgotten without a click or swipe; other pointers go on.
  void cancel(int id, std::uint32_t ms);
  // Every pointer is lost.
  void cancel();
  // Lets time pass for a screen that slides after a release.
  void advance(std::uint32_t ms) { follow_.advance(ms); }

  // Asked before a tap reaches what it landed on (null: nothing that takes taps; `field`: the
  // text field of it that was tapped); false keeps the tap from it. Taps on nothing are told too.
  using TapFilter = std::function<bool(DisplayObject* target, std::string_view field, Point at,
                                       std::uint32_t ms)>;
  void setTapFilter(TapFilter filter) { tapFilter_ = std::move(filter); }

  SwipeRecognizer& recognizer() { return recognizer_; }
  const ScreenFollow& follow() const { return follow_; }
  ScreenFollow& follow() { return follow_; }
  bool pressed(int id) const { return presses_.count(id) != 0; }

 private:
  struct Press {
    FingerTrack track;
    std::weak_ptr<DisplayObject> target;
    std::string field;
    bool spent = false;      // another pointer clicked the same target
    bool bystander = false;  // another pointer owns the gesture
  };

  void click(const Press& press, Point at, std::uint32_t ms);
  // Every pointer down now but `owner` takes no further part in the gesture.
  void makeBystanders(std::optional<int> owner);
  void updateButtonStates();
  bool onStage(Point at) const;

  Stage& stage_;
  SwipeRecognizer recognizer_;
  ScreenFollow follow_;
  std::map<int, Press> presses_;
  std::optional<int> dragger_;              // the pointer that moves the screen
  std::optional<Point> mouseOver_;          // where the mouse rests while no button of it is down
  std::vector<std::weak_ptr<Button>> lit_;  // buttons shown over or down
  TapFilter tapFilter_;
};

}  // namespace rt
