/*
 * Subscribes each control only if it is found by name, so a missing one leaves the other working.
 * cancel() reaches the overlay through the root clip's child `zek`, and does nothing if either is
 * absent.
 */
#include "screens/zek_40.h"

#include "runtime/stage/Stage.h"

namespace guide {

zek_40::zek_40(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(1, [this] { arm(); });
}

void zek_40::arm() {
  if (auto* confirm = child("btnexit")) {
    confirm->events().subscribe(rt::EventType::Click, rt::handler<&zek_40::exitHandler>(this));
  }
  if (auto* cancelControl = child("btn2n")) {
    cancelControl->events().subscribe(rt::EventType::Click, rt::handler<&zek_40::cancel>(this));
  }
}

void zek_40::exitHandler() { stage().exitApplication(0); }

void zek_40::cancel() {
  if (auto* sequence = root()) {
    if (auto* overlay = sequence->child("zek")) overlay->hide();
  }
}

}  // namespace guide
