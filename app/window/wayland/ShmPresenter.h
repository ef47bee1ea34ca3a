#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "window/Presenter.h"

struct wl_buffer;
struct wl_callback;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_surface;

namespace window::wayland {

// Frames drawn straight into shared-memory buffers that the compositor reads (wl_shm) and
// attached to a window's surface: no graphics driver is loaded, and the only copies of a frame
// are the buffers the compositor and the program share (one where the compositor copies what it
// is given at once, two or at most three where it reads from them while it paints). The
// presenter keeps an event queue of its own, and knows from the compositor's frame callbacks when
// the next frame is wanted.
class ShmPresenter : public Presenter {
 public:
  // Frames for `surface` on `display`, at the size `size` gives; null where the compositor offers
  // no shared memory.
  static std::unique_ptr<ShmPresenter> open(wl_display* display, wl_surface* surface,
                                            std::function<PixelSize()> size);
  ~ShmPresenter() override;
  ShmPresenter(const ShmPresenter&) = delete;
  ShmPresenter& operator=(const ShmPresenter&) = delete;

  PixelSize size() override;
  bool present(const Draw& draw) override;
  void awaitReady(double latestMs) override;

  // Called from the protocol's listeners.
  void bindShm(wl_registry* registry, unsigned name, const char* interface);
  void released(wl_buffer* buffer);
  void frameDone();

 private:
  struct Buffer;

  ShmPresenter(wl_display* display, wl_surface* surface, std::function<PixelSize()> size);
  // A buffer of `size` the compositor is done with, made where there is none; null when no
  // buffer could be had in time.
  Buffer* freeBuffer(PixelSize size);
  // Reads what the compositor sent, for at most `timeoutMs` (0: only what has come).
  bool dispatch(int timeoutMs);

  wl_display* display_;
  wl_surface* surface_;
  std::function<PixelSize()> size_;
  wl_event_queue* queue_ = nullptr;
  // The display and surface as seen from this presenter's queue: what they make answers there.
  wl_display* displayHere_ = nullptr;
  wl_surface* surfaceHere_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_shm* shm_ = nullptr;
  std::vector<std::unique_ptr<Buffer>> buffers_;
  wl_callback* frameCallback_ = nullptr;
};

}  // namespace window::wayland
