#include "window/WindowKeys.h"

namespace window {

std::optional<session::Key> keyOf(const SDL_Keysym& pressed) {
  switch (pressed.sym) {
    case SDLK_LEFT:
      return session::Key::Left;
    case SDLK_RIGHT:
      return session::Key::Right;
    case SDLK_PAGEUP:
      return session::Key::PageUp;
    case SDLK_PAGEDOWN:
      return session::Key::PageDown;
    case SDLK_SPACE:
      return session::Key::Space;
    case SDLK_HOME:
      return session::Key::Home;
    case SDLK_ESCAPE:
      return session::Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return session::Key::Return;
    case SDLK_TAB:
      return (pressed.mod & KMOD_SHIFT) ? session::Key::BackTab : session::Key::Tab;
    case SDLK_F11:
      return session::Key::F11;
    case SDLK_l:
      return session::Key::L;
    case SDLK_r:
      return session::Key::R;
    default:
      return std::nullopt;
  }
}

}  // namespace window
