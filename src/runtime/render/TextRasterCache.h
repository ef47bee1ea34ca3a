#pragma once

#include <set>
#include <string>
#include <utility>

#include "runtime/render/LruCache.h"
#include "runtime/render/Surface.h"
#include "runtime/text/engine/RasterImage.h"

namespace rt::text {
struct BlockRegistration;
}

namespace rt::render {

// A text block drawn into pixels; pixel (0, 0) has its corner at (originX, originY) of the box.
struct TextRaster {
  text::RasterImage image;
  Surface surface;  // over image.pixels
};

// Rasters of text blocks for one renderer, one per look and pixel scale, within a byte budget. A
// block is known by its look (its markup as text and its box size), so a screen shown again,
// whose clips register new blocks with the same markup, finds its text already drawn. A block is
// laid out only to be drawn; laying out costs far less than drawing, and keeping no layouts keeps
// memory to the rasters.
class TextRasterCache {
 public:
  TextRasterCache();

  // The block drawn at `pixelScale` pixels per box unit, or null when it has no markup or cannot
  // be laid out. Owned by the cache; valid until the next call.
  const TextRaster* raster(const text::BlockRegistration& block, double pixelScale);

  std::size_t bytes() const { return rasters_.bytes(); }
  void setBudget(std::size_t budgetBytes) { rasters_.setBudget(budgetBytes); }

 private:
  std::set<std::string, std::less<>> failed_;  // looks that could not be laid out
  LruCache<std::pair<std::string, long>, TextRaster> rasters_;
};

}  // namespace rt::render
