#pragma once

#include "runtime/clip/Clip.h"

namespace guide {

// The spine of the presentation: one screen per frame. Frame 1 is the cover, frame 2 the main
// screen, frames 127, 129 and 131 return to the main screen, every other frame is a content
// screen. Every frame action ends in a hold, so the sequence never advances by itself.
class MainSequence : public rt::Clip {
 public:
  static constexpr int kFrames = 131;

  explicit MainSequence(const rt::ObjectInit& init);

  static bool isReturnScreen(int frame) { return frame == 127 || frame == 129 || frame == 131; }

 private:
  void showCover();
  void showMainScreen();
  void returnToMainScreen();

  void onCoverButton();
  void onExitButton();
  void onSwipe(const rt::Event& swipe);
};

}  // namespace guide
