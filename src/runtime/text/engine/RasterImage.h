#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace rt::text {

// A block drawn into pixels: premultiplied ARGB32 in native byte order (Cairo's
// CAIRO_FORMAT_ARGB32), rows `stride` bytes apart. Pixel (0, 0) has its top-left corner at
// (originX, originY) in box coordinates, which may be negative: ink can reach past the box.
struct RasterImage {
  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;
  double originX = 0;
  double originY = 0;
  double pixelScale = 1;  // pixels per box pixel

  // Alpha of pixel (x, y), from 0 to 255.
  std::uint8_t alphaAt(int x, int y) const {
    const auto offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) +
                        static_cast<std::size_t>(x) * 4;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, pixels.data() + offset, sizeof pixel);
    return static_cast<std::uint8_t>(pixel >> 24);
  }
};

}  // namespace rt::text
