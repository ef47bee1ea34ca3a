#include "screens/mvifeh_16.h"

#include "runtime/clip/Button.h"

namespace guide {

mvifeh_16::mvifeh_16(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(kArmedFrame, [this] { arm(); });
}

void mvifeh_16::arm() {
  hold();
  for (const MenuEntry& entry : kSectionMenu) {
    auto* button = child<rt::Button>(entry.button);
    if (!button) continue;
    // The entry itself tells the handlers apart, so that arming again subscribes nothing twice.
    button->events().subscribe(rt::EventType::Click,
                               {{this, &entry}, [this, &entry](const rt::Event&) { open(entry); }});
  }
}

void mvifeh_16::open(const MenuEntry& entry) {
  rt::Clip* sequence = root();
  if (!sequence) return;
  if (entry.plays) {
    sequence->goToAndPlay(entry.label);
  } else {
    sequence->goToAndHold(entry.label);
  }
}

}  // namespace guide
