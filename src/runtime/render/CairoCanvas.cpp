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
  if (pixels.width <= 0 || pixels.height <= 0) return;
  paint(pictures_.raster(asset, pixels.width, pixels.height), pixels.x, pixels.y, alpha);
}

void CairoCanvas::drawText(const text::BlockRegistration& block, const Transform& boxToStage) {
  const TextRaster* raster = texts_.raster(block, boxToStage.scale * letterbox_.scale());
  if (!raster) return;
  const Point corner =
      letterbox_.toWindow(boxToStage.apply(Point{raster->image.originX, raster->image.originY}));
  paint(raster->surface.get(), std::round(corner.x), std::round(corner.y), boxToStage.alpha);
}

void CairoCanvas::paint(cairo_surface_t* surface, double x, double y, double alpha) {
  if (!surface) return;
  cairo_set_source_surface(cr_, surface, x, y);
  if (alpha >= 1) {
    cairo_paint(cr_);
  } else {
    cairo_paint_with_alpha(cr_, alpha);
  }
}

}  // namespace rt::render
