#include "runtime/render/TextRasterCache.h"

#include <cmath>

#include "runtime/system/Warning.h"
#include "runtime/text/TextService.h"
#include "runtime/text/engine/LayoutEngine.h"

namespace rt::render {
namespace {

constexpr std::size_t kDefaultBudget = 4u << 20;
// Scales closer than this share a raster: the difference is below a thousandth of a pixel per
// box pixel, invisible on any block of the build.
constexpr double kScaleStep = 1.0 / 4096;

}  // namespace

TextRasterCache::TextRasterCache() : rasters_(kDefaultBudget) {}

const TextRaster* TextRasterCache::raster(const text::BlockRegistration& block, double pixelScale) {
  if (!block.markup || pixelScale <= 0) return nullptr;
  const std::string& key = block.look();
  const long step = std::lround(pixelScale / kScaleStep);
  std::pair<std::string, long> rasterKey{key, step};
  const TextRaster* found = rasters_.find(rasterKey);
  if (!found) {
    if (failed_.contains(key)) return nullptr;
    TextRaster raster;
    try {
      const text::TextLayout layout =
          text::layOut(*block.markup, block.box.width, block.box.height);
      raster.image = layout.rasterize(double(step) * kScaleStep);
    } catch (const std::exception& failure) {
      failed_.insert(key);
      warn("text block " + block.instanceName + " not drawn: " + failure.what());
      return nullptr;
    }
    rasters_.makeRoom(raster.image.pixels.size());
    // A block that paints nothing is kept too, without a surface, so it is not drawn again.
    if (raster.image.width > 0 && raster.image.height > 0) {
      raster.surface.reset(cairo_image_surface_create_for_data(
          raster.image.pixels.data(), CAIRO_FORMAT_ARGB32, raster.image.width, raster.image.height,
          raster.image.stride));
    }
    const std::size_t bytes = raster.image.pixels.size();
    found = &rasters_.store(rasterKey, std::move(raster), bytes);
  }
  return found->surface ? found : nullptr;
}

}  // namespace rt::render
