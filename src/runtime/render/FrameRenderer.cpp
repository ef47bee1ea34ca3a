#include "runtime/render/FrameRenderer.h"

#include <algorithm>

#include "runtime/render/CairoCanvas.h"
#include "runtime/render/Compositor.h"
#include "runtime/stage/Stage.h"

namespace rt::render {
namespace {

// Nearly every screen has one picture of the whole stage, a frame's worth, and a few small ones
// (buttons, panels, menu entries) of a quarter of a frame or less in all: pictures are kept for
// a frame per screen kept and half a frame more.
std::size_t pictureBudget(PicturesKept kept, std::size_t frameBytes) {
  const std::size_t screens = kept == PicturesKept::ShownScreen ? 1 : 3;
  return screens * frameBytes + frameBytes / 2;
}

// A screen's text blocks cover a sixth of the frame at most: text rasters are kept for a quarter
// of a frame, and never less than 1 MB, for each screen a frame may show at once (with a window's
// drag, the screen and the neighbour it pulls in).
std::size_t textBudget(PicturesKept kept, std::size_t frameBytes) {
  constexpr std::size_t kMinimumBytesPerScreen = 1u << 20;
  const std::size_t screens = kept == PicturesKept::ShownScreen ? 1 : 2;
  return screens * std::max(kMinimumBytesPerScreen, frameBytes / 4);
}

// Makes what a stage needs drawn without painting a pixel: its text rasters at once, its pictures
// at once or on the picture cache's drawing-ahead thread.
class WarmingCanvas : public CairoCanvas {
 public:
  WarmingCanvas(cairo_t* cr, const Letterbox& letterbox, PictureCache& pictures,
                TextRasterCache& texts, bool picturesAhead)
      : CairoCanvas(cr, letterbox, pictures, texts),
        letterbox_(letterbox),
        pictures_(pictures),
        picturesAhead_(picturesAhead) {}

  void drawPicture(std::string_view asset, const Rect& stageRect, double) override {
    const PixelRect pixels = letterbox_.pixelRect(stageRect);
    if (picturesAhead_) {
      pictures_.drawAhead({std::string(asset), pixels.width, pixels.height});
    } else {
      pictures_.raster(asset, pixels.width, pixels.height);
    }
  }

 private:
  Letterbox letterbox_;
  PictureCache& pictures_;
  bool picturesAhead_;
};

}  // namespace

FrameRenderer::FrameRenderer(const assets::Table& pictures, PicturesKept kept)
    : kept_(kept), pictures_(pictures, 0) {}

FrameRenderer::FrameRenderer(const assets::Table& pictures, std::span<const std::byte> drawnAtBuild,
                             PicturesKept kept)
    : kept_(kept), pictures_(pictures, RasterPack(drawnAtBuild), 0) {}

void FrameRenderer::useFrameSize(int width, int height) {
  if (cacheWidth_ == width && cacheHeight_ == height) return;
  cacheWidth_ = width;
  cacheHeight_ = height;
  const auto frameBytes =
      static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) *
      static_cast<std::size_t>(height);
  pictures_.setBudget(pictureBudget(kept_, frameBytes));
  texts_.setBudget(textBudget(kept_, frameBytes));
}

FrameImage FrameRenderer::render(const Stage& stage, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!frame_ || cairo_image_surface_get_width(frame_.get()) != width ||
      cairo_image_surface_get_height(frame_.get()) != height) {
    frame_.reset();
    // The pictures are drawn before the frame is made: a picture being drawn, with the scratch
    // surfaces of its drawing, never lies in memory beside a whole frame.
    prepare(stage, width, height, false);
    frame_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  }
  draw(stage, frame_.get());
  FrameImage image;
  image.surface = frame_.get();
  image.pixels = cairo_image_surface_get_data(frame_.get());
  image.width = width;
  image.height = height;
  image.stride = cairo_image_surface_get_stride(frame_.get());
  return image;
}

bool FrameRenderer::render(const Stage& stage, const FrameTarget& target) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return false;
  const Surface surface(cairo_image_surface_create_for_data(
      target.pixels, CAIRO_FORMAT_ARGB32, target.width, target.height, target.stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  draw(stage, surface.get());
  return true;
}

void FrameRenderer::draw(const Stage& stage, cairo_surface_t* target) {
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  useFrameSize(width, height);
  letterbox_ = Letterbox::fit(stage.layout().width, stage.layout().height, width, height);

  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  const Rect area = letterbox_.stageArea();
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  CairoCanvas canvas(cr, letterbox_, pictures_, texts_);
  compose(stage, canvas);
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

void FrameRenderer::warm(const Stage& stage, int width, int height) {
  prepare(stage, std::max(width, 1), std::max(height, 1), true);
}

void FrameRenderer::prepare(const Stage& stage, int width, int height, bool picturesAhead) {
  useFrameSize(width, height);
  const Letterbox letterbox =
      Letterbox::fit(stage.layout().width, stage.layout().height, width, height);
  // Text is drawn through an empty clip: its rasters are made, no pixel is painted.
  const Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  cairo_t* cr = cairo_create(scratch.get());
  cairo_rectangle(cr, 0, 0, 0, 0);
  cairo_clip(cr);
  WarmingCanvas canvas(cr, letterbox, pictures_, texts_, picturesAhead);
  compose(stage, canvas);
  cairo_destroy(cr);
}

void FrameRenderer::forgetWarmed() { pictures_.forgetDrawnAhead(); }

void FrameRenderer::finishWarming() { pictures_.finishDrawingAhead(); }

}  // namespace rt::render
