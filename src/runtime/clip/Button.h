#pragma once

#include "runtime/clip/DisplayObject.h"

namespace rt {

// A clickable object whose look comes from four state frames: 1 up, 2 over, 3 down, 4 hit. The
// hit frame is never drawn; it is the area that takes the pointer.
class Button : public DisplayObject {
 public:
  static constexpr int kUp = 1, kOver = 2, kDown = 3, kHit = 4;

  explicit Button(const ObjectInit& init);

  int currentFrame() const override { return state_; }
  bool isButton() const override { return true; }
  Rect hitArea() const;
  Rect bounds() const override;

  // Set by pointer input.
  void setState(int state) { state_ = state; }

 private:
  int state_ = kUp;
};

}  // namespace rt
