#pragma once

#include <memory>

#include <cairo.h>

namespace rt::render {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// Sole ownership of one reference to a Cairo surface.
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

}  // namespace rt::render
