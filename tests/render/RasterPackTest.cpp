#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "embedded/DrawnAtBuild.h"
#include "embedded/GuideAssets.h"
#include "runtime/render/PictureCache.h"
#include "runtime/render/RasterPack.h"

namespace {

using rt::render::PictureSize;
using rt::render::RasterPack;

std::span<const std::byte> bytesOf(const std::string& text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

RasterPack::Raster filled(std::string asset, int width, int height, unsigned char value) {
  RasterPack::Raster raster;
  raster.picture = {std::move(asset), width, height};
  // Width 3 gives 20 bytes a row, not 12, so a lookup that worked out the stride from the width
  // would fail the test.
  raster.stride = 4 * width + 8;  // rows may be padded
  raster.pixels.assign(std::size_t(raster.stride) * std::size_t(height), value);
  return raster;
}

TEST(RasterPack, FindsEachPictureAtItsOwnSizeOnAlignedPixels) {
  // Kept in a buffer that is itself aligned, as the program's embedded bytes are.
  const std::string written =
      RasterPack::write({filled("a.svg", 3, 2, 0x11), filled("b.svg", 5, 1, 0x22)});
  // The division rounds down, so one more element makes room for the remainder.
  std::vector<std::max_align_t> storage(written.size() / sizeof(std::max_align_t) + 1);
  std::memcpy(storage.data(), written.data(), written.size());
  const RasterPack pack(
      std::span(reinterpret_cast<const std::byte*>(storage.data()), written.size()));
  int stride = 0;
  const std::byte* a = pack.find({"a.svg", 3, 2}, stride);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(stride, 20);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
  // Byte 39 is the last of two rows of 20, so the padding must be stored too.
  EXPECT_EQ(std::to_integer<int>(a[2 * 20 - 1]), 0x11);
  const std::byte* b = pack.find({"b.svg", 5, 1}, stride);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(std::to_integer<int>(b[0]), 0x22);
  EXPECT_EQ(pack.find({"a.svg", 3, 3}, stride), nullptr);
  EXPECT_EQ(pack.find({"c.svg", 3, 2}, stride), nullptr);
}

TEST(RasterPack, HoldsNothingWhenTheBytesAreNoPack) {
  const std::string good = RasterPack::write({filled("a.svg", 2, 2, 1)});
  std::string truncated = good.substr(0, good.size() - 1);
  std::string misaligned = good;
  // Both strings have five characters, so the length and everything after them stay the same.
  misaligned.replace(misaligned.find(" 0000"), 5, " 0001");
  for (const std::string& bytes : {std::string(), std::string("a.svg 2 2 16 32\n"), truncated,
                                   misaligned, std::string("a.svg 2 2 4 0\n\n" + good)}) {
    EXPECT_TRUE(RasterPack(bytesOf(bytes)).empty()) << bytes.substr(0, 40);
  }
}

// The build's own pack holds the first frame's pictures, pixel for pixel as drawn at run time.
TEST(RasterPack, TheFirstFrameDrawnAtBuildMatchesTheRunTimeDrawing) {
  const RasterPack pack(guide::firstFrameRasters());
  ASSERT_FALSE(pack.empty());
  rt::render::PictureCache cache(guide::pictures(), 1 << 24);
  int stride = 0;
  const std::byte* packed = pack.find({"cover.svg", 1280, 800}, stride);
  ASSERT_NE(packed, nullptr);
  cairo_surface_t* drawn = cache.raster("cover.svg", 1280, 800);
  ASSERT_NE(drawn, nullptr);
  // The strides must agree before the comparison below, which runs over whole rows, any padding
  // included.
  ASSERT_EQ(stride, cairo_image_surface_get_stride(drawn));
  EXPECT_EQ(std::memcmp(packed, cairo_image_surface_get_data(drawn), std::size_t(stride) * 800), 0);
}

}  // namespace
