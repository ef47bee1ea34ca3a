#pragma once

#include "runtime/assets/Assets.h"

struct SDL_Window;

namespace window {

// The application's icon drawn at build time as raw pixels (window/icon.rgba, 64 x 64, R G B A),
// so that setting it costs no decoding at start.
const rt::assets::Table& iconAssets();

// Gives the window the application's icon where the window system shows one.
void showApplicationIcon(SDL_Window* window);

}  // namespace window
