#include "runtime/render/PictureCache.h"

namespace rt::render {

PictureCache::PictureCache(const assets::Table& pictures, std::size_t budgetBytes)
    : sources_(pictures), rasters_(budgetBytes) {}

const SvgPicture* PictureCache::picture(std::string_view asset) {
  auto it = pictures_.find(asset);
  if (it == pictures_.end()) {
    auto parsed = SvgPicture::parse(sources_.find(asset));
    it = pictures_.emplace(std::string(asset), std::move(parsed)).first;
  }
  return it->second.get();
}

cairo_surface_t* PictureCache::raster(std::string_view asset, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  Key key{std::string(asset), width, height};
  if (Surface* found = rasters_.find(key)) return found->get();
  const SvgPicture* svg = picture(asset);
  if (!svg) return nullptr;
  const auto bytes =
      static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) *
      static_cast<std::size_t>(height);
  rasters_.makeRoom(bytes);
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(surface.get());
  svg->draw(cr, width, height);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return rasters_.store(key, std::move(surface), bytes).get();
}

}  // namespace rt::render
