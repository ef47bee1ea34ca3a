#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <tuple>
#include <vector>

#include "runtime/assets/Assets.h"
#include "runtime/render/LruCache.h"
#include "runtime/render/RasterPack.h"
#include "runtime/render/Surface.h"

namespace rt::render {

// Pictures as pixels: each SVG is drawn once per pixel size it is shown at, within a byte budget
// for the rasters. A document is parsed only to be drawn and let go at once: parsing costs a
// small share of drawing, and the parsed documents of the whole guide would hold more memory
// than the rasters.
//
// Pictures about to be shown (the screens a swipe leads to) may be drawn ahead, on a thread of the
// cache's own, while the caller waits for input. Those rasters wait apart, as many as were asked
// for since the last forgetDrawnAhead(), until raster() takes them; they count against the same
// budget from the moment they are asked for, so a picture asked for ahead lets go of those shown
// longest ago. Everything but the drawing itself happens on the caller's thread.
class PictureCache {
 public:
  // `pictures` holds the SVG sources by the names that layout data gives them; it must outlive
  // the cache.
  PictureCache(const assets::Table& pictures, std::size_t budgetBytes);
  // Pictures at the sizes `pack` holds are taken from it instead of being drawn; they count
  // nothing against the budget, since their pixels stay in the program's own bytes.
  PictureCache(const assets::Table& pictures, RasterPack pack, std::size_t budgetBytes);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // The picture `asset` drawn into width × height pixels, or null when the table has no such
  // picture. Owned by the cache; valid until the next call. A raster being drawn ahead is waited
  // for rather than drawn twice.
  cairo_surface_t* raster(std::string_view asset, int width, int height);

  // Has `picture` drawn ahead, after those asked for before, unless the cache holds it.
  void drawAhead(const PictureSize& picture);
  // Lets go of the rasters drawn ahead that raster() has not taken, and of those still to draw.
  void forgetDrawnAhead();
  // Waits until every picture asked for is drawn.
  void finishDrawingAhead();

  // Bytes of the rasters kept, and of those drawn ahead and not yet asked for: together never
  // more than the budget, unless the pictures of one frame alone are more.
  std::size_t bytes() const { return rasters_.bytes(); }
  std::size_t aheadBytes() const;
  void setBudget(std::size_t budgetBytes) { rasters_.setBudget(budgetBytes); }

 private:
  using Key = std::tuple<std::string, int, int>;

  Surface draw(const Key& key) const;
  // Takes `key` from the rasters drawn ahead, waiting while the thread draws it; nothing when it
  // was not drawn ahead. Drops it from the list still to draw.
  std::optional<Surface> takeDrawnAhead(const Key& key);
  void drawAheadLoop();
  // Bytes of the rasters asked for ahead and not yet taken, drawn or not.
  std::size_t aheadBytesWanted() const;

  const assets::Table& sources_;
  const RasterPack drawnAtBuild_;
  LruCache<Key, Surface> rasters_;

  // Shared with the drawing-ahead thread.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Key> toDraw_;
  std::vector<Key> wanted_;
  std::size_t wantedBytes_ = 0;
  std::optional<Key> drawing_;
  std::map<Key, Surface> drawnAhead_;
  std::size_t drawnAheadBytes_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rt::render
