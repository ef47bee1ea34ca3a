#pragma once

#include <optional>

#include <SDL_keyboard.h>

#include "session/GuideKeys.h"

namespace window {

// The guide's key for a key pressed in the window; none for a key the guide does not answer.
std::optional<session::Key> keyOf(const SDL_Keysym& pressed);

}  // namespace window
