#include "navigation/MainSequence.h"

#include "navigation/ScreenMap.h"
#include "runtime/clip/Button.h"
#include "runtime/stage/Stage.h"

namespace guide {

MainSequence::MainSequence(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(kCoverScreen, [this] { showCover(); });
  setFrameAction(kMainScreen, [this] { showMainScreen(); });
  const rt::Layout& layout = stage().layout();
  for (int frame = kMainScreen + 1; frame <= totalFrames(); ++frame) {
    if (const rt::ReturnScreen* screen = layout.returnAt(frame)) {
      setFrameAction(frame, [this, label = screen->label] { goToAndHold(label); });
    } else {
      setFrameAction(frame, [this] { showContentScreen(); });
    }
  }
}

void MainSequence::showCover() {
  if (auto* cover = child<rt::Button>("feh1")) {
    cover->events().subscribe(rt::EventType::Click,
                              rt::handler<&MainSequence::onCoverButton>(this));
  }
  stage().setInputMode(rt::InputMode::Gesture);
  // Subscribed on the stage rather than on the cover, so swipes also work on later screens.
  stage().events().subscribe(rt::EventType::Swipe, rt::handler<&MainSequence::onSwipe>(this));
  hold();
}

void MainSequence::showMainScreen() {
  if (auto* overlay = child("zek")) overlay->hide();
  if (auto* exit = child<rt::Button>("btnexit")) {
    exit->events().subscribe(rt::EventType::Click, rt::handler<&MainSequence::onExitButton>(this));
  }
  hold();
}

void MainSequence::showContentScreen() {
  if (auto* home = child<rt::Button>("home")) {
    home->events().subscribe(rt::EventType::Click, rt::handler<&MainSequence::onHomeButton>(this));
  }
  hold();
}

void MainSequence::onCoverButton() { goToAndHold("main"); }

void MainSequence::onHomeButton() { goToAndHold("main"); }

void MainSequence::onExitButton() {
  if (auto* overlay = child("zek")) overlay->show();
}

void MainSequence::onSwipe(const rt::Event& swipe) {
  // From frame 5, an offset of 1 leads to frame 4 and -1 to frame 6. A step onto a return screen
  // runs that frame's jump, so it ends at the label instead.
  if (swipe.offsetX == 1) {
    stepBack();
  } else if (swipe.offsetX == -1) {
    stepForward();
  }
}

}  // namespace guide
