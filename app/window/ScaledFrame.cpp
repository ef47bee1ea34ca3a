/*
 * Paints the frame once, in the constructor, onto a black surface of the window's size; image()
 * then only hands out a view of that surface. Where the source has no surface or the new one can't
 * be created, surface_ is left empty and image() returns an empty frame.
 */
#include "window/ScaledFrame.h"

#include "runtime/render/Letterbox.h"

namespace window {

ScaledFrame::ScaledFrame(const rt::render::FrameImage& frame, int windowWidth, int windowHeight)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, windowWidth, windowHeight)) {
  if (!frame.surface || cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) {
    surface_.reset();
    return;
  }
  const auto box = rt::render::Letterbox::fit(frame.width, frame.height, windowWidth, windowHeight);
  const rt::render::PixelRect area =
      box.pixelRect({0, 0, double(frame.width), double(frame.height)});
  cairo_t* cr = cairo_create(surface_.get());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  // Padding continues the edge pixels without end, so without this clip the last paint would smear
  // them over the black bars.
  cairo_clip(cr);
  cairo_translate(cr, area.x, area.y);
  cairo_scale(cr, double(area.width) / frame.width, double(area.height) / frame.height);
  cairo_set_source_surface(cr, frame.surface, 0, 0);
  // The edges are sampled as the pixels beside them, not as the transparent space beyond.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface_.get());
}

// The pixels still belong to surface_, so the image is valid only while this object lives.
rt::render::FrameImage ScaledFrame::image() const {
  if (!surface_) return {};
  return {cairo_image_surface_get_data(surface_.get()),
          cairo_image_surface_get_width(surface_.get()),
          cairo_image_surface_get_height(surface_.get()),
          cairo_image_surface_get_stride(surface_.get()), surface_.get()};
}

}  // namespace window
