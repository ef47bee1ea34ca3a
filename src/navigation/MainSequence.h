#pragma once

#include "runtime/clip/Clip.h"

namespace guide {

// The spine of the presentation: one screen per frame, as the screen map lays them out (the
// cover, the main screen, the content screens and the return screens that hand the reader back
// to the main screen). Every frame action ends in a hold, so the sequence never advances by
// itself. Every content screen carries the home control, armed on arrival, which takes the reader
// back to the main screen.
class MainSequence : public rt::Clip {
 public:
  explicit MainSequence(const rt::ObjectInit& init);

 private:
  void showCover();
  void showMainScreen();
  void showContentScreen();

  void onCoverButton();
  void onExitButton();
  void onHomeButton();
  void onSwipe(const rt::Event& swipe);
};

}  // namespace guide
