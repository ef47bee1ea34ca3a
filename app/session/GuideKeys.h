#pragma once

#include <optional>
#include <string_view>

namespace rt {
class Stage;
}

namespace session {

// The keys the guide answers. Each stands for a gesture or a tap and reaches the guide through
// the same handler as that gesture.
enum class Key {
  Left,
  Right,
  PageUp,
  PageDown,
  Space,
  Home,
  Escape,
  Return,
  Tab,
  BackTab,
  F11,
  L,
  R
};

// The key of a name as the replay tool writes it ("Left", "PageDown", "Tab", "BackTab" for
// Shift+Tab, "F11", ...).
std::optional<Key> keyNamed(std::string_view name);

// Hands `key` to the guide: Left, Page Down and Space are a swipe toward the left (the next
// screen comes from the right), Right and Page Up a swipe toward the right; Home on a content
// screen taps its home control, which shows the main screen; Escape on the main screen taps the
// exit button, or the overlay's cancel control while the overlay shows. On the main screen Tab
// and Shift+Tab move the stage's focus over the section menu's buttons in reading order and the
// exit button (over the overlay's two controls, cancel first, while it shows), and Return taps
// the control in focus; elsewhere Return does nothing. F11 belongs to the window, L and R to
// listen mode (the session).
void pressKey(rt::Stage& stage, Key key);

}  // namespace session
