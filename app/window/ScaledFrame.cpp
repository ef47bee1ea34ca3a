#include "window/ScaledFrame.h"

#include <cstring>

#include "runtime/render/Letterbox.h"

namespace window {
namespace {

void scaleOnto(const rt::render::FrameImage& frame, cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const auto box = rt::render::Letterbox::fit(frame.width, frame.height, width, height);
  const rt::render::PixelRect area =
      box.pixelRect({0, 0, double(frame.width), double(frame.height)});
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  cairo_clip(cr);
  cairo_translate(cr, area.x, area.y);
  cairo_scale(cr, double(area.width) / frame.width, double(area.height) / frame.height);
  cairo_set_source_surface(cr, frame.surface, 0, 0);
  // The edges are sampled as the pixels beside them, not as the transparent space beyond.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

}  // namespace

ScaledFrame::ScaledFrame(const rt::render::FrameImage& frame, int windowWidth, int windowHeight)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, windowWidth, windowHeight)) {
  if (!frame.surface || cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
    surface_.reset();
    return;
  }
  scaleOnto(frame, surface_.get());
}

// The pixels still belong to surface_, so the image is valid only while this object lives.
rt::render::FrameImage ScaledFrame::image() const {
  if (!surface_) return {};
  return {cairo_image_surface_get_data(surface_.get()),
          cairo_image_surface_get_width(surface_.get()),
          cairo_image_surface_get_height(surface_.get()),
          cairo_image_surface_get_stride(surface_.get()), surface_.get()};
}

bool drawScaled(const rt::render::FrameImage& frame, const rt::render::FrameTarget& target) {
  if (!frame.surface) return false;
  const rt::render::Surface surface(cairo_image_surface_create_for_data(
      target.pixels, CAIRO_FORMAT_ARGB32, target.width, target.height, target.stride));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
  scaleOnto(frame, surface.get());
  return true;
}

bool drawCopy(const rt::render::FrameImage& frame, const rt::render::FrameTarget& target) {
  const auto rowBytes = static_cast<std::size_t>(frame.width) * 4;
  if (!frame.pixels || frame.width != target.width || frame.height != target.height ||
      frame.stride < static_cast<int>(rowBytes)) {
    return false;
  }
  for (int y = 0; y < frame.height; ++y) {
    std::memcpy(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride,
                frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride, rowBytes);
  }
  return true;
}

}  // namespace window
