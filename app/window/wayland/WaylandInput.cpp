#include "window/wayland/WaylandInput.h"

#include <linux/input-event-codes.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cmath>
#include <cstdint>

#include "window/wayland/KeyboardMap.h"

namespace window::wayland {
namespace {

// The keys the guide answers, by the symbol the keymap gives them.
SDL_Keycode keycodeOfSymbol(std::uint32_t symbol) {
  switch (symbol) {
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left:
      return SDLK_LEFT;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right:
      return SDLK_RIGHT;
    case XKB_KEY_Page_Up:
    case XKB_KEY_KP_Page_Up:
      return SDLK_PAGEUP;
    case XKB_KEY_Page_Down:
    case XKB_KEY_KP_Page_Down:
      return SDLK_PAGEDOWN;
    case XKB_KEY_space:
      return SDLK_SPACE;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home:
      return SDLK_HOME;
    case XKB_KEY_Escape:
      return SDLK_ESCAPE;
    case XKB_KEY_Return:
      return SDLK_RETURN;
    case XKB_KEY_KP_Enter:
      return SDLK_KP_ENTER;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab:
      return SDLK_TAB;
    case XKB_KEY_F11:
      return SDLK_F11;
    case XKB_KEY_l:
    case XKB_KEY_L:
      return SDLK_l;
    case XKB_KEY_r:
    case XKB_KEY_R:
      return SDLK_r;
    default:
      return SDLK_UNKNOWN;
  }
}

// The same keys by kernel code, where they stand on a keyboard of the usual kind.
SDL_Keycode keycodeOfKernelCode(unsigned code) {
  switch (code) {
    case KEY_LEFT:
      return SDLK_LEFT;
    case KEY_RIGHT:
      return SDLK_RIGHT;
    case KEY_PAGEUP:
      return SDLK_PAGEUP;
    case KEY_PAGEDOWN:
      return SDLK_PAGEDOWN;
    case KEY_SPACE:
      return SDLK_SPACE;
    case KEY_HOME:
      return SDLK_HOME;
    case KEY_ESC:
      return SDLK_ESCAPE;
    case KEY_ENTER:
      return SDLK_RETURN;
    case KEY_KPENTER:
      return SDLK_KP_ENTER;
    case KEY_TAB:
      return SDLK_TAB;
    case KEY_F11:
      return SDLK_F11;
    case KEY_L:
      return SDLK_l;
    case KEY_R:
      return SDLK_r;
    default:
      return SDLK_UNKNOWN;
  }
}

// A letter of a script other than Latin (a Persian layout's, say): the key is then read by where
// it stands, as SDL reads the letter keys of such layouts.
bool isLetterOfAnotherScript(std::uint32_t symbol) {
  constexpr std::uint32_t kFirstUnicodeBeyondLatin1 = 0x1000100;
  return (symbol >= 0x100 && symbol < 0xfd00) || symbol >= kFirstUnicodeBeyondLatin1;
}

}  // namespace

SDL_Event windowEvent(Uint8 type, int data1, int data2) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = type;
  event.window.data1 = data1;
  event.window.data2 = data2;
  return event;
}

WaylandInput::WaylandInput(Push push) : push_(std::move(push)) {}

WaylandInput::~WaylandInput() = default;

void WaylandInput::pointerLeft() { push_(windowEvent(SDL_WINDOWEVENT_LEAVE)); }

void WaylandInput::pointerMoved(double x, double y) {
  pointerX_ = x;
  pointerY_ = y;
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  // A press followed beyond the window's top or left edge goes on below zero.
  event.motion.x = static_cast<int>(std::floor(x));
  event.motion.y = static_cast<int>(std::floor(y));
  push_(event);
}

void WaylandInput::pointerButton(unsigned button, bool pressed) {
  if (button != BTN_LEFT) return;
  SDL_Event event{};
  event.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.button.clicks = 1;
  event.button.x = static_cast<int>(std::floor(pointerX_));
  event.button.y = static_cast<int>(std::floor(pointerY_));
  push_(event);
}

void WaylandInput::touchDown(int id, double x, double y) {
  fingers_[id] = {x, y};
  finger(SDL_FINGERDOWN, id, x, y);
}

void WaylandInput::touchMoved(int id, double x, double y) {
  const auto at = fingers_.find(id);
  if (at == fingers_.end()) return;
  at->second = {x, y};
  finger(SDL_FINGERMOTION, id, x, y);
}

void WaylandInput::touchUp(int id) {
  // Wayland says where a finger went up by its last motion.
  const auto at = fingers_.find(id);
  if (at == fingers_.end()) return;
  const auto [x, y] = at->second;
  fingers_.erase(at);
  finger(SDL_FINGERUP, id, x, y);
}

void WaylandInput::touchCancelled() {
  fingers_.clear();
  focusLost();
}

void WaylandInput::finger(Uint32 type, int id, double x, double y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = size_.width > 0 ? float(x / size_.width) : 0;
  event.tfinger.y = size_.height > 0 ? float(y / size_.height) : 0;
  event.tfinger.pressure = 1;
  push_(event);
}

void WaylandInput::keymap(std::string_view text) { keymap_ = KeyboardMap::read(text); }

SDL_Keycode WaylandInput::keycodeOf(unsigned code) const {
  if (!keymap_) return keycodeOfKernelCode(code);
  const std::uint32_t symbol = keymap_->symbol(code);
  const SDL_Keycode key = keycodeOfSymbol(symbol);
  if (key == SDLK_UNKNOWN && isLetterOfAnotherScript(symbol)) return keycodeOfKernelCode(code);
  return key;
}

void WaylandInput::key(unsigned code, bool pressed) {
  SDL_Event event{};
  event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = keycodeOf(code);
  // Without a keymap Shift is taken to be the first modifier, as in every keymap xkb makes.
  const unsigned shift = keymap_ ? keymap_->shiftMask() : 1u;
  if (depressed_ & shift) event.key.keysym.mod = KMOD_SHIFT;
  if (event.key.keysym.sym != SDLK_UNKNOWN) push_(event);
}

void WaylandInput::focusLost() { push_(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }

}  // namespace window::wayland
