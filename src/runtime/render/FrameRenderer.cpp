#include "runtime/render/FrameRenderer.h"

#include <algorithm>

#include "runtime/render/CairoCanvas.h"
#include "runtime/render/Compositor.h"
#include "runtime/stage/Stage.h"

namespace rt::render {
namespace {

// Pictures are kept for about this many full frames: each screen has one picture of the whole
// stage, so the screen shown, a neighbour a drag pulls in and the screen before them stay drawn,
// with their panels and controls. Pictures drawn ahead wait apart until they are shown: those of
// the two neighbours of the screen shown, never more.
constexpr std::size_t kFramesOfPictures = 3;
// Text rasters are kept for about one full frame, and never for less than kMinimumTextBytes: a
// screen's blocks cover a fraction of it, so the screen and a dragged-in neighbour fit together.
constexpr std::size_t kFramesOfText = 1;
constexpr std::size_t kMinimumTextBytes = 4u << 20;

// Makes what a stage needs drawn without painting a pixel: its text rasters at once, its pictures
// on the picture cache's drawing-ahead thread.
class WarmingCanvas : public CairoCanvas {
 public:
  WarmingCanvas(cairo_t* cr, const Letterbox& letterbox, PictureCache& pictures,
                TextRasterCache& texts)
      : CairoCanvas(cr, letterbox, pictures, texts), letterbox_(letterbox), pictures_(pictures) {}

  void drawPicture(std::string_view asset, const Rect& stageRect, double) override {
    const PixelRect pixels = letterbox_.pixelRect(stageRect);
    pictures_.drawAhead({std::string(asset), pixels.width, pixels.height});
  }

 private:
  Letterbox letterbox_;
  PictureCache& pictures_;
};

}  // namespace

FrameRenderer::FrameRenderer(const assets::Table& pictures) : pictures_(pictures, 0) {}

FrameRenderer::FrameRenderer(const assets::Table& pictures, std::span<const std::byte> drawnAtBuild)
    : pictures_(pictures, RasterPack(drawnAtBuild), 0) {}

void FrameRenderer::useFrameSize(int width, int height) {
  if (frame_ && cairo_image_surface_get_width(frame_.get()) == width &&
      cairo_image_surface_get_height(frame_.get()) == height) {
    return;
  }
  frame_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  const auto frameBytes =
      static_cast<std::size_t>(cairo_image_surface_get_stride(frame_.get())) * height;
  pictures_.setBudget(kFramesOfPictures * frameBytes);
  texts_.setBudget(std::max(kMinimumTextBytes, kFramesOfText * frameBytes));
}

FrameImage FrameRenderer::render(const Stage& stage, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  useFrameSize(width, height);
  letterbox_ = Letterbox::fit(stage.layout().width, stage.layout().height, width, height);

  cairo_t* cr = cairo_create(frame_.get());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const Rect area = letterbox_.stageArea();
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  CairoCanvas canvas(cr, letterbox_, pictures_, texts_);
  compose(stage, canvas);
  cairo_destroy(cr);
  cairo_surface_flush(frame_.get());

  FrameImage image;
  image.surface = frame_.get();
  image.pixels = cairo_image_surface_get_data(frame_.get());
  image.width = width;
  image.height = height;
  image.stride = cairo_image_surface_get_stride(frame_.get());
  return image;
}

void FrameRenderer::warm(const Stage& stage, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  useFrameSize(width, height);
  const Letterbox letterbox =
      Letterbox::fit(stage.layout().width, stage.layout().height, width, height);
  // Text is drawn through an empty clip: its rasters are made, no pixel is painted.
  const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  cairo_t* cr = cairo_create(scratch.get());
  cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
  WarmingCanvas canvas(cr, letterbox, pictures_, texts_);
  compose(stage, canvas);
  cairo_destroy(cr);
}

void FrameRenderer::forgetWarmed() { pictures_.forgetDrawnAhead(); }

void FrameRenderer::finishWarming() { pictures_.finishDrawingAhead(); }

}  // namespace rt::render
