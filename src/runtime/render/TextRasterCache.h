#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/render/LruCache.h"
#include "runtime/render/Surface.h"
#include "runtime/text/engine/RasterImage.h"
#include "runtime/text/engine/TextLayout.h"

namespace rt::markup {
class Document;
}
namespace rt::text {
struct BlockRegistration;
}

namespace rt::render {

// A text block drawn into pixels; pixel (0, 0) has its corner at (originX, originY) of the box.
struct TextRaster {
  text::RasterImage image;
  Surface surface;  // over image.pixels
};

// Laid-out text blocks and their rasters for the whole process. A block is known by its look:
// its markup as text and its box size, so a screen shown again, whose clips register new blocks
// with the same markup, finds its text already laid out and drawn. Layouts are kept (there are
// as many as the build has distinct blocks); rasters, one per pixel scale, within a byte budget.
class TextRasterCache {
 public:
  static TextRasterCache& shared();

  // The look of `block`: its markup serialised without formatting, and its box size.
  const std::string& keyOf(const text::BlockRegistration& block);

  // The block drawn at `pixelScale` pixels per box unit, or null when it has no markup or cannot
  // be laid out. Owned by the cache; valid until the next call.
  const TextRaster* raster(const text::BlockRegistration& block, double pixelScale);

  std::size_t bytes() const { return rasters_.bytes(); }
  void setBudget(std::size_t budgetBytes) { rasters_.setBudget(budgetBytes); }

 private:
  TextRasterCache();

  struct KnownDocument {
    std::weak_ptr<const markup::Document> document;
    std::string key;
  };

  const text::TextLayout* layoutOf(const text::BlockRegistration& block, const std::string& key);

  std::map<const markup::Document*, KnownDocument> keys_;
  std::map<std::string, std::optional<text::TextLayout>, std::less<>> layouts_;
  LruCache<std::pair<std::string, long>, TextRaster> rasters_;
};

}  // namespace rt::render
