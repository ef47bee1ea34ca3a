/*
 * Supplies pictures as rasters of an exact pixel size, taken from those kept, those drawn at build
 * time or those a worker thread drew ahead, and drawn on the spot otherwise. drawAhead() queues
 * work for the worker, and raster() later moves the result into the kept rasters. The queue, the
 * wanted list, the finished pictures and their byte counts are shared under mutex_. The kept
 * rasters are not guarded by it, so raster() and drawAhead() must be called from one thread.
 */
#include "runtime/render/PictureCache.h"

#include <algorithm>

#include "runtime/assets/ProgramPages.h"
#include "runtime/render/SvgPicture.h"

namespace rt::render {
namespace {

// ARGB32 takes 4 bytes a pixel, so 100 × 50 pixels count as 400 × 50 = 20,000 bytes.
std::size_t rasterBytes(int width, int height) {
  return static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) *
         static_cast<std::size_t>(height);
}

std::size_t rasterBytes(const Surface& surface) {
  return static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get())) *
         static_cast<std::size_t>(cairo_image_surface_get_height(surface.get()));
}

// A picture drawn at build time, shown from the program's bytes; once it is no longer kept, its
// pages leave resident memory.
Surface packedSurface(const std::byte* pixels, int width, int height, int stride) {
  // Cairo only reads a surface it paints from: the program's read-only bytes serve as they are.
  auto* data = const_cast<unsigned char*>(reinterpret_cast<const unsigned char*>(pixels));
  Surface surface(
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
  // Cairo tells user data apart by the key's address, so the key must be static.
  static const cairo_user_data_key_t kReleasePages{};
  auto* bytes = new std::span<const std::byte>(
      pixels, static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
  const auto release = [](void* span) {
    auto* pages = static_cast<std::span<const std::byte>*>(span);
    assets::releaseProgramPages(*pages);
    delete pages;
  };
  // On failure Cairo does not call the release function, so the span is freed here.
  if (cairo_surface_set_user_data(surface.get(), &kReleasePages, bytes, release) !=
      CAIRO_STATUS_SUCCESS) {
    delete bytes;
  }
  return surface;
}

}  // namespace

PictureCache::PictureCache(const assets::Table& pictures, std::size_t budgetBytes)
    : PictureCache(pictures, RasterPack(), budgetBytes) {}

PictureCache::PictureCache(const assets::Table& pictures, RasterPack pack, std::size_t budgetBytes)
    : sources_(pictures), drawnAtBuild_(std::move(pack)), rasters_(budgetBytes) {}

PictureCache::~PictureCache() {
  {
    // Setting the flag under the lock keeps the worker from missing it between its test and its
    // sleep. A picture being drawn is finished before the join returns; queued ones are dropped.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// Runs on the caller's thread and on the worker without the lock, so it must not touch the shared
// lists.
Surface PictureCache::draw(const Key& key) const {
  const auto& [asset, width, height] = key;
  const std::span<const std::byte> source = sources_.find(asset);
  const auto svg = SvgPicture::parse(source);
  // The document holds what it needs: the source may go back to the program's file.
  assets::releaseProgramPages(source);
  if (!svg) return nullptr;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(surface.get());
  svg->draw(cr, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

cairo_surface_t* PictureCache::raster(std::string_view asset, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Key key{std::string(asset), width, height};
  if (Surface* found = rasters_.find(key)) return found->get();
  int stride = 0;
  if (const std::byte* pixels = drawnAtBuild_.find({std::string(asset), width, height}, stride)) {
    // Counted as 0 bytes because the pixels are the program's own; the entry can still be evicted
    // by age.
    return rasters_.store(key, packedSurface(pixels, width, height, stride), 0).get();
  }
  std::optional<Surface> surface = takeDrawnAhead(key);
  // An asset without a source returns before anything is evicted for it.
  if (!surface && sources_.find(asset).empty()) return nullptr;
  // Room is made first, so that a picture never exists beside those it replaces.
  const std::size_t bytes = rasterBytes(width, height);
  // Kept and wanted pictures share the budget: with a budget of 350, 100 incoming and 100 wanted,
  // at most 150 may stay. This picture's own wanted bytes were already taken off by
  // takeDrawnAhead().
  rasters_.makeRoom(bytes + aheadBytesWanted());
  if (!surface) surface = draw(key);
  // A document that cannot be parsed is kept as an empty raster, so it is not parsed again.
  const std::size_t kept = *surface ? bytes : 0;
  return rasters_.store(key, std::move(*surface), kept).get();
}

// Claims a picture from the worker. One still queued is withdrawn for the caller to draw, one in
// progress is waited for, and a finished one is moved out. A null surface inside the optional
// means the drawing failed; an empty optional means there is no result.
std::optional<Surface> PictureCache::takeDrawnAhead(const Key& key) {
  std::unique_lock lock(mutex_);
  std::erase(toDraw_, key);
  changed_.wait(lock, [&] { return drawing_ != key; });
  // This must follow the wait, because the worker discards a finished picture that is no longer
  // wanted.
  if (std::erase(wanted_, key) > 0) wantedBytes_ -= rasterBytes(std::get<1>(key), std::get<2>(key));
  auto drawn = drawnAhead_.find(key);
  if (drawn == drawnAhead_.end()) return std::nullopt;
  Surface surface = std::move(drawn->second);
  drawnAheadBytes_ -= surface ? rasterBytes(surface) : 0;
  drawnAhead_.erase(drawn);
  return surface;
}

void PictureCache::drawAhead(const PictureSize& picture) {
  int stride = 0;
  if (picture.width <= 0 || picture.height <= 0 || drawnAtBuild_.find(picture, stride)) return;
  Key key{picture.asset, picture.width, picture.height};
  // The lookup also counts as a use, so this raster is evicted later.
  if (rasters_.find(key)) return;
  const std::size_t bytes = rasterBytes(picture.width, picture.height);
  {
    std::lock_guard lock(mutex_);
    // A wanted picture may be queued, in progress or finished; in each case a second request adds
    // nothing.
    if (std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end()) return;
    // The picture drawn ahead takes the room of those shown longest ago.
    rasters_.makeRoom(wantedBytes_ + bytes);
    wantedBytes_ += bytes;
    wanted_.push_back(key);
    toDraw_.push_back(std::move(key));
    // The worker starts with the first request and then serves until destruction.
    if (!thread_.joinable()) thread_ = std::thread([this] { drawAheadLoop(); });
  }
  changed_.notify_all();
}

// A picture in progress is not interrupted; the worker drops it on finding it gone from wanted_.
void PictureCache::forgetDrawnAhead() {
  std::lock_guard lock(mutex_);
  toDraw_.clear();
  wanted_.clear();
  wantedBytes_ = 0;
  drawnAhead_.clear();
  drawnAheadBytes_ = 0;
}

void PictureCache::finishDrawingAhead() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough, since the last picture leaves it before it is drawn.
  changed_.wait(lock, [&] { return toDraw_.empty() && !drawing_; });
}

std::size_t PictureCache::aheadBytesWanted() const {
  std::lock_guard lock(mutex_);
  return wantedBytes_;
}

std::size_t PictureCache::aheadBytes() const {
  std::lock_guard lock(mutex_);
  return drawnAheadBytes_;
}

void PictureCache::drawAheadLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [&] { return stopping_ || !toDraw_.empty(); });
    if (stopping_) return;
    const Key key = toDraw_.front();
    toDraw_.pop_front();
    // Set under the same lock as the removal from the queue, so waiters never see the picture in
    // neither place.
    drawing_ = key;
    // Drawing without the lock lets callers queue, take or forget pictures meanwhile.
    lock.unlock();
    Surface surface = draw(key);
    lock.lock();
    drawing_.reset();
    // The list may have changed while the picture was drawn.
    if (std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end()) {
      drawnAheadBytes_ += surface ? rasterBytes(surface) : 0;
      // A failed drawing is stored too, at 0 bytes, so raster() does not parse it again.
      drawnAhead_.insert_or_assign(key, std::move(surface));
    }
    // The worker and both kinds of waiting caller share this condition, so all are woken to test
    // their own.
    changed_.notify_all();
  }
}

}  // namespace rt::render
