#include "session/GuideKeys.h"

#include <array>
#include <utility>

#include "navigation/ScreenMap.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/stage/Stage.h"

namespace session {
namespace {

void swipe(rt::Stage& stage, int offsetX) {
  // Only the recogniser's gesture mode delivers swipes; a key does not go around it.
  if (stage.inputMode() == rt::InputMode::Gesture) stage.dispatchSwipe(offsetX, 0);
}

void click(rt::DisplayObject* object) {
  if (object && object->visible()) object->dispatch({rt::EventType::Click, object});
}

void returnToMainScreen(rt::Clip& root) {
  const rt::Layout& layout = root.stage().layout();
  const int frame = root.currentFrame();
  if (frame <= guide::kMainScreen || guide::isReturnScreen(layout, frame)) return;
  int returnScreen = frame + 1;
  while (returnScreen < root.totalFrames() && !guide::isReturnScreen(layout, returnScreen)) {
    ++returnScreen;
  }
  root.goToFrameAndHold(returnScreen);
}

void escape(rt::Clip& root) {
  if (root.currentFrame() != guide::kMainScreen) return;
  auto* overlay = root.child<rt::Clip>("zek");
  if (overlay && overlay->visible()) {
    click(overlay->child("btn2n"));
  } else {
    click(root.child("btnexit"));
  }
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 11> kNames{{
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown},
      {"Space", Key::Space},
      {"Home", Key::Home},
      {"Escape", Key::Escape},
      {"Return", Key::Return},
      {"F11", Key::F11},
      {"L", Key::L},
      {"R", Key::R},
  }};
  for (const auto& [text, key] : kNames) {
    if (text == name) return key;
  }
  return std::nullopt;
}

void pressKey(rt::Stage& stage, Key key) {
  // A screen still sliding from a released drag arrives first, its swipe delivered.
  stage.input().follow().finish();
  if (stage.ended() || !stage.root()) return;
  switch (key) {
    case Key::Left:
    case Key::PageDown:
    case Key::Space:
      swipe(stage, -1);
      break;
    case Key::Right:
    case Key::PageUp:
      swipe(stage, 1);
      break;
    case Key::Home:
      returnToMainScreen(*stage.root());
      break;
    case Key::Escape:
      escape(*stage.root());
      break;
    case Key::Return:
    case Key::F11:
    case Key::L:
    case Key::R:
      break;
  }
}

}  // namespace session
