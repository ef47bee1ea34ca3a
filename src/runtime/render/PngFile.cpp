#include "runtime/render/PngFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <vector>

#include <png.h>

namespace rt::render {
namespace {

// zlib's fastest level with the SUB filter: screens of flat colour and soft gradients compress
// nearly as well as with the defaults, in a fraction of the time.
constexpr int kCompressionLevel = 1;
constexpr std::size_t kSignatureBytes = 8;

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

PngFile& fileOf(png_structp png) { return *static_cast<PngFile*>(png_get_io_ptr(png)); }

void writeData(png_structp png, png_bytep data, std::size_t length) {
  PngFile& file = fileOf(png);
  if (std::fwrite(data, 1, length, file.stream()) != length) {
    file.fail(std::strerror(errno));
    png_longjmp(png, 1);
  }
}

void flushData(png_structp png) {
  PngFile& file = fileOf(png);
  if (std::fflush(file.stream()) != 0) {
    file.fail(std::strerror(errno));
    png_longjmp(png, 1);
  }
}

// The library's own faults (never the file's, which writeData reports) are kept as its message
// says them; nothing is printed.
void onError(png_structp png, png_const_charp message) {
  fileOf(png).fail(message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// libpng reports failures by longjmp to the setjmp below, so nothing between the two may own a
// resource that needs a destructor: the row buffer is the caller's.
bool encode(const FrameImage& image, PngFile& file, png_byte* row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, writeData, flushData);
  png_set_error_fn(png, &file, onError, onWarning);
  png_set_sig_bytes(png, kSignatureBytes);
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

PngFile::PngFile(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fail(std::strerror(errno));
    return;
  }
  // The signature goes through at once: a full disk or device says so now, not after the drawing.
  static constexpr png_byte kSignature[kSignatureBytes] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (std::fwrite(kSignature, 1, kSignatureBytes, file_) != kSignatureBytes ||
      std::fflush(file_) != 0) {
    fail(std::strerror(errno));
  }
}

PngFile::~PngFile() {
  if (file_) std::fclose(file_);
}

void PngFile::fail(const std::string& reason) {
  if (failure_.empty()) failure_ = reason.empty() ? "failed" : reason;
}

bool PngFile::write(const FrameImage& image) {
  if (!file_ || !failure_.empty()) return false;
  if (!image.pixels || image.width <= 0 || image.height <= 0) {
    fail("no picture to write");
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(image.width) * 3);
  if (!encode(image, *this, row.data())) fail("the picture could not be encoded");
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) fail(std::strerror(errno));
  return failure_.empty();
}

}  // namespace rt::render
