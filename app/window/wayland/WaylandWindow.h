#pragma once

#include <memory>
#include <string>

#include "window/Presenter.h"
#include "window/wayland/WaylandInput.h"

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct wl_touch;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;

namespace window::wayland {

// A window of the guide's own on a Wayland compositor (the stable xdg-shell): no graphics driver
// is loaded to show it, frames reach it through shared memory (ShmPresenter), and what the
// compositor says (pointer, touch, keys, size, close) becomes the SDL events the window's loop
// already reads, pushed onto SDL's queue: a close request as SDL_WINDOWEVENT_CLOSE, as SDL's own
// windows say it. SDL itself then needs no video of its own.
class WaylandWindow {
 public:
  // Null where no compositor answers, or it offers no shell, shared memory or output.
  static std::unique_ptr<WaylandWindow> connect();
  ~WaylandWindow();
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  // The output's size in pixels and its refresh in Hz (0 where it gives none).
  PixelSize outputSize() const { return outputSize_; }
  int refreshHz() const { return refreshMilliHz_ / 1000; }

  // Puts the window on the screen, `size` large unless the compositor decides, full screen if
  // asked; it shows once its first frame is committed.
  bool show(const std::string& title, PixelSize size, bool fullscreen);
  void setFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  void hidePointer(bool hidden);
  bool pointerHidden() const { return pointerHidden_; }

  wl_display* display() const { return display_; }
  wl_surface* surface() const { return surface_; }
  wl_shm* shm() const { return shm_; }
  PixelSize size() const { return size_; }

  // Reads what the compositor sends, waiting at most `timeoutMs` (-1: until something comes),
  // and pushes the SDL events it makes. False once the connection is lost.
  bool wait(int timeoutMs);

  // Called from the protocol's listeners.
  void bind(wl_registry* registry, unsigned name, const char* interface, unsigned version);
  void outputMode(unsigned flags, int width, int height, int refresh);
  void configure(int width, int height, bool fullscreen);
  void acknowledge(xdg_surface* surface, unsigned serial);
  void seatCapabilities(unsigned capabilities);
  void pointerEntered(wl_pointer* pointer, unsigned serial, double x, double y);
  void keymap(unsigned format, int fd, unsigned size);
  WaylandInput& input() { return input_; }
  void lost() { lost_ = true; }

 private:
  WaylandWindow();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  xdg_wm_base* shell_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_output* output_ = nullptr;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_touch* touch_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  PixelSize outputSize_;
  int refreshMilliHz_ = 0;
  PixelSize size_;
  PixelSize asked_;
  bool fullscreen_ = false;
  bool configured_ = false;
  bool pointerHidden_ = false;
  unsigned pointerSerial_ = 0;
  WaylandInput input_;
  bool lost_ = false;
};

}  // namespace window::wayland
