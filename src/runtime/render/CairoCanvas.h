#pragma once

#include "runtime/render/Canvas.h"
#include "runtime/render/Letterbox.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt::render {

class PictureCache;
class TextRasterCache;

// Draws onto a Cairo context whose user space is window pixels, the stage placed as `letterbox`
// says. Pictures and text come from rasters made at the window's own pixel size and are put on
// whole pixels, so nothing is drawn from a stretched bitmap and nothing is blurred by
// resampling.
class CairoCanvas : public Canvas {
 public:
  CairoCanvas(cairo_t* cr, const Letterbox& letterbox, PictureCache& pictures,
              TextRasterCache& texts);

  void drawPicture(std::string_view asset, const Rect& stageRect, double alpha) override;
  void drawText(const text::BlockRegistration& block, const Transform& boxToStage) override;
  void fillRect(const Rect& stageRect, std::uint32_t rgb, double alpha) override;
  double pixelsPerUnit() const override { return letterbox_.scale(); }

 private:
  void paint(cairo_surface_t* surface, double x, double y, double alpha);

  cairo_t* cr_;
  Letterbox letterbox_;
  PictureCache& pictures_;
  TextRasterCache& texts_;
};

}  // namespace rt::render
