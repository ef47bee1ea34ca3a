#include "window/WindowSystem.h"

#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

namespace window {

WindowSystem currentWindowSystem() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return WindowSystem::Other;
  if (std::strcmp(driver, "x11") == 0) return WindowSystem::X11;
  if (std::strcmp(driver, "wayland") == 0) return WindowSystem::Wayland;
  return WindowSystem::Other;
}

bool needsAFrameToBePlaced() { return currentWindowSystem() == WindowSystem::Wayland; }

void awaitWindowSystem(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return;
  // The compositor answers a frame when it has handled the requests before it; what it sends
  // when it next falls idle (the configure of a window it has just mapped) comes before the
  // second answer.
  for (int i = 0; i < 2; ++i) wl_display_roundtrip(info.info.wl.display);
#else
  (void)window;
#endif
}

}  // namespace window
