#pragma once

#include <cstddef>
#include <memory>
#include <span>

typedef struct _cairo cairo_t;
typedef struct _RsvgHandle RsvgHandle;

namespace rt::render {

// One SVG document parsed from memory, drawn at any size. Parsing happens once; every size is
// drawn from the vector data, never from another raster.
class SvgPicture {
 public:
  // Null when the bytes are no SVG document. Nothing outside the bytes is ever loaded.
  static std::unique_ptr<SvgPicture> parse(std::span<const std::byte> bytes);
  ~SvgPicture();
  SvgPicture(const SvgPicture&) = delete;
  SvgPicture& operator=(const SvgPicture&) = delete;

  // Draws the document into the rectangle (0, 0, width, height) of `cr`'s user space, as the
  // document's own viewBox and preserveAspectRatio place it.
  void draw(cairo_t* cr, double width, double height) const;

 private:
  explicit SvgPicture(RsvgHandle* handle) : handle_(handle) {}

  RsvgHandle* handle_;
};

}  // namespace rt::render
