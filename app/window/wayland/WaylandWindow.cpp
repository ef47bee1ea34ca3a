#include "window/wayland/WaylandWindow.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include "window/wayland/WaylandInput.h"
#include "xdg-shell-client-protocol.h"

namespace window::wayland {
namespace {

WaylandWindow& self(void* data) { return *static_cast<WaylandWindow*>(data); }

void pushEvent(const SDL_Event& event) {
  SDL_Event pushed = event;
  SDL_PushEvent(&pushed);
}

const wl_registry_listener kRegistry{
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface,
       std::uint32_t version) { self(data).bind(registry, name, interface, version); },
    [](void*, wl_registry*, std::uint32_t) {}};

const wl_output_listener kOutput{
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
       const char*, const char*, std::int32_t) {},
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
       std::int32_t refresh) { self(data).outputMode(flags, width, height, refresh); },
    [](void*, wl_output*) {},
    [](void*, wl_output*, std::int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {}};

const xdg_wm_base_listener kShell{
    [](void*, xdg_wm_base* shell, std::uint32_t serial) { xdg_wm_base_pong(shell, serial); }};

const xdg_surface_listener kXdgSurface{[](void* data, xdg_surface* surface, std::uint32_t serial) {
  self(data).acknowledge(surface, serial);
}};

const xdg_toplevel_listener kToplevel{
    [](void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array* states) {
      bool fullscreen = false;
      const auto* state = static_cast<const std::uint32_t*>(states->data);
      for (std::size_t i = 0; i < states->size / sizeof(std::uint32_t); ++i) {
        if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) fullscreen = true;
      }
      self(data).configure(width, height, fullscreen);
    },
    [](void*, xdg_toplevel*) { pushEvent(windowEvent(SDL_WINDOWEVENT_CLOSE)); },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {}};

const wl_seat_listener kSeat{[](void* data, wl_seat*, std::uint32_t capabilities) {
                               self(data).seatCapabilities(capabilities);
                             },
                             [](void*, wl_seat*, const char*) {}};

const wl_pointer_listener kPointer{
    [](void* data, wl_pointer* pointer, std::uint32_t serial, wl_surface*, wl_fixed_t x,
       wl_fixed_t y) {
      self(data).pointerEntered(pointer, serial, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface*) { self(data).input().pointerLeft(); },
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      self(data).input().pointerMoved(wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
       std::uint32_t state) {
      self(data).input().pointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {}};

const wl_touch_listener kTouch{
    [](void* data, wl_touch*, std::uint32_t, std::uint32_t, wl_surface*, std::int32_t id,
       wl_fixed_t x, wl_fixed_t y) {
      self(data).input().touchDown(id, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_touch*, std::uint32_t, std::uint32_t, std::int32_t id) {
      self(data).input().touchUp(id);
    },
    [](void* data, wl_touch*, std::uint32_t, std::int32_t id, wl_fixed_t x, wl_fixed_t y) {
      self(data).input().touchMoved(id, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void*, wl_touch*) {},
    [](void* data, wl_touch*) { self(data).input().touchCancelled(); },
    [](void*, wl_touch*, std::int32_t, wl_fixed_t, wl_fixed_t) {},
    [](void*, wl_touch*, std::int32_t, wl_fixed_t) {}};

const wl_keyboard_listener kKeyboard{
    [](void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
      self(data).keymap(format, fd, size);
    },
    [](void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {},
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) { self(data).input().focusLost(); },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
       std::uint32_t state) {
      self(data).input().key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    },
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t,
       std::uint32_t, std::uint32_t) { self(data).input().modifiers(depressed); },
    [](void*, wl_keyboard*, std::int32_t, std::int32_t) {}};

}  // namespace

WaylandWindow::WaylandWindow() : input_(pushEvent) {}

std::unique_ptr<WaylandWindow> WaylandWindow::connect() {
  std::unique_ptr<WaylandWindow> window(new WaylandWindow);
  window->display_ = wl_display_connect(nullptr);
  if (!window->display_) return nullptr;
  window->registry_ = wl_display_get_registry(window->display_);
  wl_registry_add_listener(window->registry_, &kRegistry, window.get());
  // The globals, then what the output and the seat say of themselves.
  if (wl_display_roundtrip(window->display_) < 0 || wl_display_roundtrip(window->display_) < 0) {
    return nullptr;
  }
  if (!window->compositor_ || !window->shm_ || !window->shell_ || window->outputSize_.width <= 0) {
    return nullptr;
  }
  return window;
}

WaylandWindow::~WaylandWindow() {
  if (keyboard_) wl_keyboard_destroy(keyboard_);
  if (touch_) wl_touch_destroy(touch_);
  if (pointer_) wl_pointer_destroy(pointer_);
  if (toplevel_) xdg_toplevel_destroy(toplevel_);
  if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
  if (surface_) wl_surface_destroy(surface_);
  if (seat_) wl_seat_destroy(seat_);
  if (output_) wl_output_destroy(output_);
  if (shell_) xdg_wm_base_destroy(shell_);
  if (shm_) wl_shm_destroy(shm_);
  if (compositor_) wl_compositor_destroy(compositor_);
  if (registry_) wl_registry_destroy(registry_);
  if (display_) wl_display_disconnect(display_);
}

void WaylandWindow::bind(wl_registry* registry, unsigned name, const char* interface,
                         unsigned version) {
  auto bindAs = [&](const wl_interface& kind, unsigned highest) {
    return wl_registry_bind(registry, name, &kind, std::min(version, highest));
  };
  if (!compositor_ && std::strcmp(interface, wl_compositor_interface.name) == 0) {
    compositor_ = static_cast<wl_compositor*>(bindAs(wl_compositor_interface, 1));
  } else if (!shm_ && std::strcmp(interface, wl_shm_interface.name) == 0) {
    shm_ = static_cast<wl_shm*>(bindAs(wl_shm_interface, 1));
  } else if (!shell_ && std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    shell_ = static_cast<xdg_wm_base*>(bindAs(xdg_wm_base_interface, 1));
    xdg_wm_base_add_listener(shell_, &kShell, this);
  } else if (!seat_ && std::strcmp(interface, wl_seat_interface.name) == 0) {
    seat_ = static_cast<wl_seat*>(bindAs(wl_seat_interface, 1));
    wl_seat_add_listener(seat_, &kSeat, this);
  } else if (!output_ && std::strcmp(interface, wl_output_interface.name) == 0) {
    output_ = static_cast<wl_output*>(bindAs(wl_output_interface, 1));
    wl_output_add_listener(output_, &kOutput, this);
  }
}

void WaylandWindow::outputMode(unsigned flags, int width, int height, int refresh) {
  if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
  outputSize_ = {width, height};
  refreshMilliHz_ = refresh;
}

bool WaylandWindow::show(const std::string& title, PixelSize size, bool fullscreen) {
  asked_ = size;
  size_ = size;
  input_.setSize(size);
  surface_ = wl_compositor_create_surface(compositor_);
  xdgSurface_ = xdg_wm_base_get_xdg_surface(shell_, surface_);
  xdg_surface_add_listener(xdgSurface_, &kXdgSurface, this);
  toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
  xdg_toplevel_add_listener(toplevel_, &kToplevel, this);
  xdg_toplevel_set_title(toplevel_, title.c_str());
  xdg_toplevel_set_app_id(toplevel_, "org.example.PilgrimGuide");
  if (fullscreen) xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  fullscreen_ = fullscreen;
  wl_surface_commit(surface_);
  // The compositor answers the first commit with the window's first size; a buffer may be
  // attached only once that is acknowledged.
  while (!configured_ && !lost_) {
    if (wl_display_dispatch(display_) < 0) return false;
  }
  return configured_;
}

void WaylandWindow::configure(int width, int height, bool fullscreen) {
  fullscreen_ = fullscreen;
  const PixelSize given = width > 0 && height > 0 ? PixelSize{width, height} : asked_;
  if (!(given == size_)) {
    size_ = given;
    input_.setSize(size_);
    pushEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, width, height));
  }
}

void WaylandWindow::acknowledge(xdg_surface* surface, unsigned serial) {
  xdg_surface_ack_configure(surface, serial);
  if (configured_) pushEvent(windowEvent(SDL_WINDOWEVENT_EXPOSED));
  configured_ = true;
}

void WaylandWindow::setFullscreen(bool fullscreen) {
  if (fullscreen) {
    xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  } else {
    xdg_toplevel_unset_fullscreen(toplevel_);
  }
  wl_display_flush(display_);
}

void WaylandWindow::hidePointer(bool hidden) {
  pointerHidden_ = hidden;
  if (hidden && pointer_ && pointerSerial_) {
    wl_pointer_set_cursor(pointer_, pointerSerial_, nullptr, 0, 0);
  }
}

void WaylandWindow::seatCapabilities(unsigned capabilities) {
  // A device that goes away (a keyboard unplugged, a virtual one ended) takes its object along:
  // the compositor sends nothing more to it, and what comes with the next one reaches a new one.
  const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointer, this);
  } else if (!pointer && pointer_) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    pointerSerial_ = 0;
  }
  const bool touch = capabilities & WL_SEAT_CAPABILITY_TOUCH;
  if (touch && !touch_) {
    touch_ = wl_seat_get_touch(seat_);
    wl_touch_add_listener(touch_, &kTouch, this);
  } else if (!touch && touch_) {
    wl_touch_destroy(touch_);
    touch_ = nullptr;
    input_.touchCancelled();
  }
  const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
  if (keyboard && !keyboard_) {
    keyboard_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_, &kKeyboard, this);
  } else if (!keyboard && keyboard_) {
    wl_keyboard_destroy(keyboard_);
    keyboard_ = nullptr;
  }
}

void WaylandWindow::pointerEntered(wl_pointer* pointer, unsigned serial, double x, double y) {
  pointerSerial_ = serial;
  if (pointerHidden_) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  input_.pointerEntered(x, y);
}

void WaylandWindow::keymap(unsigned format, int fd, unsigned size) {
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text != MAP_FAILED) {
      input_.keymap({static_cast<const char*>(text), size});
      munmap(text, size);
    }
  }
  close(fd);
}

bool WaylandWindow::wait(int timeoutMs) {
  if (lost_) return false;
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return !(lost_ = true);
  }
  wl_display_flush(display_);
  pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
  if (ready > 0) {
    if (wl_display_read_events(display_) < 0) return !(lost_ = true);
  } else {
    wl_display_cancel_read(display_);
    if (ready < 0 && errno != EINTR) return !(lost_ = true);
  }
  if (fd.revents & (POLLHUP | POLLERR)) lost_ = true;
  return wl_display_dispatch_pending(display_) >= 0 && !lost_;
}

}  // namespace window::wayland
