#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "runtime/assets/Assets.h"
#include "runtime/render/LruCache.h"
#include "runtime/render/Surface.h"
#include "runtime/render/SvgPicture.h"

namespace rt::render {

// Pictures as pixels: each SVG is parsed once from the program's picture table and drawn once per
// pixel size it is shown at, within a byte budget for the rasters.
class PictureCache {
 public:
  // `pictures` holds the SVG sources by the names that layout data gives them; it must outlive
  // the cache.
  PictureCache(const assets::Table& pictures, std::size_t budgetBytes);

  // The picture `asset` drawn into width × height pixels, or null when the table has no such
  // picture. Owned by the cache; valid until the next call.
  cairo_surface_t* raster(std::string_view asset, int width, int height);

  std::size_t bytes() const { return rasters_.bytes(); }
  void setBudget(std::size_t budgetBytes) { rasters_.setBudget(budgetBytes); }

 private:
  using Key = std::tuple<std::string, int, int>;

  const SvgPicture* picture(std::string_view asset);

  const assets::Table& sources_;
  std::map<std::string, std::unique_ptr<SvgPicture>, std::less<>> pictures_;
  LruCache<Key, Surface> rasters_;
};

}  // namespace rt::render
