#include "session/GuideKeys.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "navigation/ScreenMap.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/stage/Stage.h"

namespace session {
namespace {

void swipe(rt::Stage& stage, int offsetX) {
  // Only the recogniser's gesture mode delivers swipes; a key does not go around it.
  if (stage.inputMode() == rt::InputMode::Gesture) stage.dispatchSwipe(offsetX, 0);
}

// Null is accepted, so callers can pass the result of a child lookup unchecked; a hidden object
// gets no click either.
void click(rt::DisplayObject* object) {
  if (object && object->visible()) object->dispatch({rt::EventType::Click, object});
}

// The controls that Tab goes through on the screen shown, in order: on the main screen the
// section menu's buttons as a reader reads them, right to left and down, and the exit button;
// while the exit question shows, its answers, "no" first.
std::vector<rt::DisplayObject*> focusOrder(rt::Clip& root) {
  std::vector<rt::DisplayObject*> order;
  if (root.currentFrame() != guide::kMainScreen) return order;
  auto add = [&](rt::DisplayObject* object) {
    if (object && object->visible()) order.push_back(object);
  };
  auto* overlay = root.child<rt::Clip>("zek");
  if (overlay && overlay->visible()) {
    add(overlay->child("btn2n"));
    add(overlay->child("btnexit"));
    return order;
  }
  if (auto* menu = dynamic_cast<rt::Clip*>(rt::findByPath(root, "mvifeh_16"))) {
    for (const guide::MenuEntry& entry : guide::kSectionMenu) add(menu->child(entry.button));
  }
  add(root.child("btnexit"));
  return order;
}

void moveFocus(rt::Stage& stage, int step) {
  const auto order = focusOrder(*stage.root());
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), stage.focus());
  const auto count = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t next = step > 0 ? 0 : count - 1;
  if (at != order.end()) next = ((at - order.begin()) + step + count) % count;
  stage.setFocus(order[static_cast<std::size_t>(next)]);
}

// A focus the screen no longer offers (the exit question came or went) goes to the first control
// it offers now, so that the keys go on from there.
void keepFocusOnTheScreen(rt::Stage& stage, bool focused) {
  if (!focused || !stage.root()) return;
  const auto order = focusOrder(*stage.root());
  if (std::find(order.begin(), order.end(), stage.focus()) != order.end()) return;
  stage.setFocus(order.empty() ? nullptr : order.front());
}

void activateFocus(rt::Stage& stage) {
  rt::DisplayObject* focused = stage.focus();
  if (!focused) return;
  const auto order = focusOrder(*stage.root());
  if (std::find(order.begin(), order.end(), focused) != order.end()) click(focused);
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
  static constexpr std::array<std::pair<std::string_view, Key>, 13> kNames{{
      {"Left", Key::Left},
      {"Right", Key::Right},
      {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown},
      {"Space", Key::Space},
      {"Home", Key::Home},
      {"Escape", Key::Escape},
      {"Return", Key::Return},
      {"Tab", Key::Tab},
      {"BackTab", Key::BackTab},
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
  const bool focused = stage.focus() != nullptr;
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
      // The same as a tap on the home control, where the screen has one.
      click(stage.root()->child("home"));
      break;
    case Key::Escape:
      escape(*stage.root());
      break;
    case Key::Tab:
      moveFocus(stage, 1);
      break;
    case Key::BackTab:
      moveFocus(stage, -1);
      break;
    case Key::Return:
      activateFocus(stage);
      break;
    case Key::F11:
    case Key::L:
    case Key::R:
      break;
  }
  if (!stage.ended()) keepFocusOnTheScreen(stage, focused);
}

}  // namespace session
