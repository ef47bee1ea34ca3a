#pragma once

struct SDL_Window;

namespace window {

// Which window system SDL drives the window through.
enum class WindowSystem { X11, Wayland, Other };

WindowSystem currentWindowSystem();

// Whether a window must show a frame before the window system settles its size. A Wayland
// compositor maps a window, and decides how large it is (the whole output, in a kiosk), only once
// it has a picture; an X window is mapped when it is created, and its first picture is the one
// Xwayland shows until the compositor asks for the next, so it had better be the guide's own.
bool needsAFrameToBePlaced();

// Waits until the window system has answered everything asked of it so far, so that the size a
// compositor gives a newly shown window is among the events. Returns at once where there is
// nothing to wait for.
void awaitWindowSystem(SDL_Window* window);

}  // namespace window
