#include "window/wayland/ShmPresenter.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <SDL.h>
#include <wayland-client.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace window::wayland {
namespace {

// Buffers in flight at most: the one the compositor shows, the one drawn next, and one more
// while a compositor that reads slowly still holds both.
constexpr std::size_t kMaxBuffers = 3;
// How long a frame waits at most for the compositor to give back a buffer.
constexpr int kReleaseWaitMs = 100;

double nowMs() {
  return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  static_cast<ShmPresenter*>(data)->bindShm(registry, name, interface);
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{onGlobal, onGlobalRemove};

void onRelease(void* data, wl_buffer* buffer) {
  static_cast<ShmPresenter*>(data)->released(buffer);
}

const wl_buffer_listener kBufferListener{onRelease};

void onFrameDone(void* data, wl_callback*, std::uint32_t) {
  static_cast<ShmPresenter*>(data)->frameDone();
}

const wl_callback_listener kFrameListener{onFrameDone};

}  // namespace

struct ShmPresenter::Buffer {
  wl_buffer* buffer = nullptr;
  void* pixels = MAP_FAILED;
  std::size_t bytes = 0;
  PixelSize size;
  int stride = 0;
  bool busy = false;

  ~Buffer() {
    if (buffer) wl_buffer_destroy(buffer);
    if (pixels != MAP_FAILED) munmap(pixels, bytes);
  }
};

std::unique_ptr<ShmPresenter> ShmPresenter::open(wl_display* display, wl_surface* surface,
                                                 std::function<PixelSize()> size) {
  std::unique_ptr<ShmPresenter> presenter(new ShmPresenter(display, surface, std::move(size)));
  if (!presenter->shm_) return nullptr;
  return presenter;
}

ShmPresenter::ShmPresenter(wl_display* display, wl_surface* surface,
                           std::function<PixelSize()> size)
    : display_(display), surface_(surface), size_(std::move(size)) {
  queue_ = wl_display_create_queue(display_);
  displayHere_ = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
  surfaceHere_ = static_cast<wl_surface*>(wl_proxy_create_wrapper(surface_));
  if (!queue_ || !displayHere_ || !surfaceHere_) return;
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(displayHere_), queue_);
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(surfaceHere_), queue_);
  registry_ = wl_display_get_registry(displayHere_);
  wl_registry_add_listener(registry_, &kRegistryListener, this);
  wl_display_roundtrip_queue(display_, queue_);
}

ShmPresenter::~ShmPresenter() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  buffers_.clear();
  if (shm_) wl_shm_destroy(shm_);
  if (registry_) wl_registry_destroy(registry_);
  if (surfaceHere_) wl_proxy_wrapper_destroy(surfaceHere_);
  if (displayHere_) wl_proxy_wrapper_destroy(displayHere_);
  if (queue_) {
    wl_display_flush(display_);
    wl_event_queue_destroy(queue_);
  }
}

void ShmPresenter::bindShm(wl_registry* registry, unsigned name, const char* interface) {
  if (shm_ || std::strcmp(interface, wl_shm_interface.name) != 0) return;
  shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

void ShmPresenter::released(wl_buffer* buffer) {
  for (auto& held : buffers_) {
    if (held->buffer == buffer) held->busy = false;
  }
}

void ShmPresenter::frameDone() {
  if (frameCallback_) wl_callback_destroy(frameCallback_);
  frameCallback_ = nullptr;
}

PixelSize ShmPresenter::size() { return size_(); }

bool ShmPresenter::dispatch(int timeoutMs) {
  // The window reads the same connection for its own queue; whatever is read here for it waits
  // there until the window dispatches it.
  while (wl_display_prepare_read_queue(display_, queue_) != 0) {
    if (wl_display_dispatch_queue_pending(display_, queue_) < 0) return false;
  }
  wl_display_flush(display_);
  pollfd fd{wl_display_get_fd(display_), POLLIN, 0};
  const int ready = poll(&fd, 1, timeoutMs);
  if (ready > 0) {
    if (wl_display_read_events(display_) < 0) return false;
  } else {
    wl_display_cancel_read(display_);
    if (ready < 0 && errno != EINTR) return false;
  }
  return wl_display_dispatch_queue_pending(display_, queue_) >= 0;
}

ShmPresenter::Buffer* ShmPresenter::freeBuffer(PixelSize size) {
  std::erase_if(buffers_, [&](const auto& held) { return !held->busy && !(held->size == size); });
  const double giveUpAt = nowMs() + kReleaseWaitMs;
  for (;;) {
    for (auto& held : buffers_) {
      if (!held->busy && held->size == size) return held.get();
    }
    if (buffers_.size() < kMaxBuffers && (buffers_.size() < 2 || nowMs() >= giveUpAt)) break;
    const double left = giveUpAt - nowMs();
    if (left <= 0 || !dispatch(static_cast<int>(std::ceil(left)))) return nullptr;
    std::erase_if(buffers_, [&](const auto& held) { return !held->busy && !(held->size == size); });
  }
  auto made = std::make_unique<Buffer>();
  made->size = size;
  made->stride = size.width * 4;
  made->bytes = static_cast<std::size_t>(made->stride) * static_cast<std::size_t>(size.height);
  if (made->bytes > INT32_MAX) return nullptr;
  const int fd = memfd_create("pilgrim-guide-frame", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(made->bytes)) == 0) {
    made->pixels = mmap(nullptr, made->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  }
  if (made->pixels != MAP_FAILED) {
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<std::int32_t>(made->bytes));
    // Cairo's ARGB32 is a native-endian word; frames are opaque, so the alpha is not read.
    made->buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, made->stride,
                                             WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
  }
  close(fd);
  if (!made->buffer) return nullptr;
  wl_buffer_add_listener(made->buffer, &kBufferListener, this);
  buffers_.push_back(std::move(made));
  return buffers_.back().get();
}

bool ShmPresenter::present(const Draw& draw) {
  const PixelSize frame = size();
  if (frame.width <= 0 || frame.height <= 0 || !dispatch(0)) return false;
  Buffer* buffer = freeBuffer(frame);
  if (!buffer) return false;
  if (!draw({static_cast<std::uint8_t*>(buffer->pixels), frame.width, frame.height,
             buffer->stride})) {
    return false;
  }
  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  wl_surface_damage(surface_, 0, 0, INT32_MAX, INT32_MAX);
  if (!frameCallback_) {
    frameCallback_ = wl_surface_frame(surfaceHere_);
    wl_callback_add_listener(frameCallback_, &kFrameListener, this);
  }
  wl_surface_commit(surface_);
  buffer->busy = true;
  return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

void ShmPresenter::awaitReady(double latestMs) {
  dispatch(0);
  while (frameCallback_) {
    const double left = latestMs - nowMs();
    if (left <= 0 || !dispatch(static_cast<int>(std::ceil(left)))) return;
  }
}

}  // namespace window::wayland
