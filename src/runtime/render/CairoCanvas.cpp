/*
 * Turns drawing requests in stage units into Cairo calls in window pixels. Each request is mapped
 * through the letterbox and rounded to whole pixels; pictures and text then get a raster from
 * their cache, which paint() puts on the context. The canvas owns neither the context nor the
 * caches.
 */
#include "runtime/render/CairoCanvas.h"

#include <cmath>

#include <cairo.h>

#include "runtime/render/PictureCache.h"
#include "runtime/render/TextRasterCache.h"

namespace rt::render {

CairoCanvas::CairoCanvas(cairo_t* cr, const Letterbox& letterbox, PictureCache& pictures,
                         TextRasterCache& texts)
    : cr_(cr), letterbox_(letterbox), pictures_(pictures), texts_(texts) {}

void CairoCanvas::drawPicture(std::string_view asset, const Rect& stageRect, double alpha) {
  const PixelRect pixels = letterbox_.pixelRect(stageRect);
  // Thin pictures can round away: edges at 10.1 and 10.4 both become 10, a width of 0.
  if (pixels.width <= 0 || pixels.height <= 0) return;
  paint(pictures_.raster(asset, pixels.width, pixels.height), pixels.x, pixels.y, alpha);
}

void CairoCanvas::drawText(const text::BlockRegistration& block, const Transform& boxToStage) {
  // The two scales multiply, so a block at 0.5 in a letterbox of scale 2 needs a raster at scale
  // 1.
  const TextRaster* raster = texts_.raster(block, boxToStage.scale * letterbox_.scale());
  if (!raster) return;
  const Point corner =
      letterbox_.toWindow(boxToStage.apply(Point{raster->image.originX, raster->image.originY}));
  paint(raster->surface.get(), std::round(corner.x), std::round(corner.y), boxToStage.alpha);
}

void CairoCanvas::fillRect(const Rect& stageRect, std::uint32_t rgb, double alpha) {
  const Point topLeft = letterbox_.toWindow({stageRect.x, stageRect.y});
  const Point bottomRight =
      letterbox_.toWindow({stageRect.x + stageRect.width, stageRect.y + stageRect.height});
  // Rounding the edges, not the size, keeps fills that share an edge free of gaps.
  const double left = std::round(topLeft.x), top = std::round(topLeft.y);
  const double right = std::round(bottomRight.x), bottom = std::round(bottomRight.y);
  if (right <= left || bottom <= top) return;
  cairo_rectangle(cr_, left, top, right - left, bottom - top);
  // Cairo takes channels from 0 to 1: 0xe2bc6a becomes 226, 188 and 106, each over 255.
  cairo_set_source_rgba(cr_, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                        (rgb & 0xff) / 255.0, alpha);
  cairo_fill(cr_);
}

void CairoCanvas::paint(cairo_surface_t* surface, double x, double y, double alpha) {
  // The picture cache returns null for an asset without a source or one that cannot be parsed;
  // nothing is painted then.
  if (!surface) return;
  cairo_set_source_surface(cr_, surface, x, y);
  if (alpha >= 1) {
    cairo_paint(cr_);
  } else {
    cairo_paint_with_alpha(cr_, alpha);
  }
}

}  // namespace rt::render
