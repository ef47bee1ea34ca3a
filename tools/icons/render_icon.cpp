// Draws the application's SVG icon at the sizes a desktop looks for, while building.
//
//   pg-render-icon png SVG SIZE OUTPUT.png   a square PNG of SIZE pixels
//   pg-render-icon rgba SVG SIZE OUTPUT      SIZE x SIZE pixels, 4 bytes each (R, G, B, A, not
//                                            premultiplied), ready for a window's icon
//
// Fails, naming the file, where the SVG cannot be read or drawn.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

int fail(const std::string& message) {
  std::cerr << "pg-render-icon: " << message << "\n";
  return 1;
}

struct SurfaceCloser {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};

// Writes the surface's pixels as R, G, B, A bytes, undoing cairo's premultiplied alpha.
bool writeRgba(cairo_surface_t* surface, int size, const std::string& file) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::string bytes;
  bytes.reserve(std::size_t(size) * std::size_t(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::uint32_t pixel = 0;
      std::memcpy(&pixel, data + y * stride + x * 4, 4);
      const unsigned alpha = pixel >> 24;
      const auto unpremultiplied = [alpha](unsigned channel) {
        return static_cast<char>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
      };
      bytes += unpremultiplied((pixel >> 16) & 0xFF);
      bytes += unpremultiplied((pixel >> 8) & 0xFF);
      bytes += unpremultiplied(pixel & 0xFF);
      bytes += static_cast<char>(alpha);
    }
  }
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return fail("usage: pg-render-icon png|rgba SVG SIZE OUTPUT");
  const std::string_view kind = argv[1];
  const std::string svg = argv[2], output = argv[4];
  const int size = std::atoi(argv[3]);
  if ((kind != "png" && kind != "rgba") || size <= 0 || size > 1024) {
    return fail("usage: pg-render-icon png|rgba SVG SIZE OUTPUT");
  }
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svg.c_str(), &error);
  if (!handle) {
    const std::string why = error ? error->message : "unknown failure";
    if (error) g_error_free(error);
    return fail(svg + ": " + why);
  }
  std::unique_ptr<cairo_surface_t, SurfaceCloser> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size));
  cairo_t* cairo = cairo_create(surface.get());
  const RsvgRectangle viewport{0, 0, double(size), double(size)};
  const bool drawn = rsvg_handle_render_document(handle, cairo, &viewport, &error);
  cairo_destroy(cairo);
  g_object_unref(handle);
  if (!drawn) {
    const std::string why = error ? error->message : "unknown failure";
    if (error) g_error_free(error);
    return fail(svg + ": cannot draw it: " + why);
  }
  const bool written = kind == "png" ? cairo_surface_write_to_png(surface.get(), output.c_str()) ==
                                           CAIRO_STATUS_SUCCESS
                                     : writeRgba(surface.get(), size, output);
  if (!written) return fail("cannot write " + output);
  return 0;
}
