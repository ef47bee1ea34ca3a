#include "runtime/render/PngFile.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

namespace rt::render {
namespace {

// zlib's fastest level with the SUB filter: screens of flat colour and soft gradients compress
// nearly as well as with the defaults, in a fraction of the time.
constexpr int kCompressionLevel = 1;

// One ARGB32 row (native-endian words, opaque) as RGB bytes.
void toRgb(const std::uint8_t* argbRow, int width, png_byte* rgb) {
  for (int x = 0; x < width; ++x) {
    std::uint32_t word;
    std::memcpy(&word, argbRow + 4 * x, sizeof word);
    rgb[3 * x] = static_cast<png_byte>(word >> 16);
    rgb[3 * x + 1] = static_cast<png_byte>(word >> 8);
    rgb[3 * x + 2] = static_cast<png_byte>(word);
  }
}

// libpng reports failures by longjmp to the setjmp below, so nothing between the two may own a
// resource that needs a destructor: the row buffer is the caller's.
bool encode(const FrameImage& image, std::FILE* file, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    toRgb(image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride, image.width, row);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool writePng(const FrameImage& image, const std::string& path) {
  if (!image.pixels || image.width <= 0 || image.height <= 0) return false;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  const bool encoded = encode(image, file, row.data());
  const bool closed = std::fclose(file) == 0;
  return encoded && closed;
}

}  // namespace rt::render
