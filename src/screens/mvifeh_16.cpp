#include "screens/mvifeh_16.h"

#include "runtime/clip/Button.h"

namespace guide {

mvifeh_16::mvifeh_16(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(kArmedFrame, [this] { arm(); });
}

void mvifeh_16::arm() {
  hold();
  auto subscribe = [this](const char* button, rt::Handler handler) {
    if (auto* b = child<rt::Button>(button)) b->events().subscribe(rt::EventType::Click, handler);
  };
  subscribe("button_2", rt::handler<&mvifeh_16::openRoad>(this));
  subscribe("button_haramorvan", rt::handler<&mvifeh_16::openShrine>(this));
  subscribe("button_tal", rt::handler<&mvifeh_16::openHill>(this));
  subscribe("button_mazar", rt::handler<&mvifeh_16::openBurialPlace>(this));
  subscribe("button_hazrattiral", rt::handler<&mvifeh_16::openRevered>(this));
  subscribe("button_1", rt::handler<&mvifeh_16::openAbout>(this));
}

void mvifeh_16::openRoad() {
  if (auto* sequence = root()) sequence->goToAndPlay("rah");
}

void mvifeh_16::openShrine() {
  if (auto* sequence = root()) sequence->goToAndPlay("emamorvan");
}

void mvifeh_16::openHill() {
  if (auto* sequence = root()) sequence->goToAndPlay("tal");
}

void mvifeh_16::openBurialPlace() {
  if (auto* sequence = root()) sequence->goToAndPlay("margad");
}

void mvifeh_16::openRevered() {
  if (auto* sequence = root()) sequence->goToAndPlay("hazrattiral");
}

void mvifeh_16::openAbout() {
  if (auto* sequence = root()) sequence->goToAndHold("dar");
}

}  // namespace guide
