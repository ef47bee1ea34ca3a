#include "runtime/render/SvgPicture.h"

#include <librsvg/rsvg.h>

namespace rt::render {

std::unique_ptr<SvgPicture> SvgPicture::parse(std::span<const std::byte> bytes) {
  if (bytes.empty()) return nullptr;
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()),
                                                 bytes.size(), &error);
  if (!handle) {
    g_clear_error(&error);
    return nullptr;
  }
  return std::unique_ptr<SvgPicture>(new SvgPicture(handle));
}

SvgPicture::~SvgPicture() { g_object_unref(handle_); }

void SvgPicture::draw(cairo_t* cr, double width, double height) const {
  const RsvgRectangle viewport{0, 0, width, height};
  GError* error = nullptr;
  // A document that fails to draw leaves what it drew so far; the picture is simply incomplete.
  rsvg_handle_render_document(handle_, cr, &viewport, &error);
  g_clear_error(&error);
}

}  // namespace rt::render
