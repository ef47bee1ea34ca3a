#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "runtime/assets/Assets.h"
#include "runtime/render/PictureCache.h"

namespace {

constexpr std::string_view kRedSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
    R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";

std::span<const std::byte> bytesOf(std::string_view text) {
  return std::as_bytes(std::span(text.data(), text.size()));
}

// The program's files as a program hands them over: by path, pictures in a folder of their own.
rt::assets::Table programFiles() {
  return rt::assets::Table({{"art/red.svg", bytesOf(kRedSquare)},
                            {"art/broken.svg", bytesOf("<svg")},
                            {"notes.txt", bytesOf("not a picture")}});
}

TEST(AssetTable, FindsByNameAndOpensAFolder) {
  const rt::assets::Table files = programFiles();
  EXPECT_EQ(files.text("notes.txt"), "not a picture");
  EXPECT_TRUE(files.find("red.svg").empty());
  const rt::assets::Table art = files.folder("art/");
  EXPECT_EQ(art.text("red.svg"), kRedSquare);
  EXPECT_TRUE(art.contains("broken.svg"));
  EXPECT_FALSE(art.contains("notes.txt"));
  EXPECT_EQ(art.entries().size(), 2u);
}

TEST(PictureCache, DrawsThePicturesOfTheTableItIsGiven) {
  const rt::assets::Table art = programFiles().folder("art/");
  rt::render::PictureCache cache(art, 1 << 20);
  cairo_surface_t* red = cache.raster("red.svg", 4, 4);
  ASSERT_NE(red, nullptr);
  ASSERT_EQ(cairo_image_surface_get_width(red), 4);
  const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(red));
  EXPECT_EQ(pixel[0], 0xffff0000u);  // opaque red, premultiplied ARGB
  EXPECT_EQ(cache.raster("missing.svg", 4, 4), nullptr);
  EXPECT_EQ(cache.raster("broken.svg", 4, 4), nullptr);
  EXPECT_EQ(cache.raster("red.svg", 0, 4), nullptr);
}

// Drawing ahead runs on a thread of its own, at its own pace: whatever it has done when a raster is
// asked for, the raster has the same pixels, and nothing drawn ahead outlives forgetDrawnAhead().
TEST(PictureCache, DrawsAheadWithoutChangingWhatItGives) {
  const rt::assets::Table art = programFiles().folder("art/");
  rt::render::PictureCache cache(art, 1 << 20);
  cache.drawAhead({"red.svg", 4, 4});
  cache.forgetDrawnAhead();
  for (const rt::render::PictureSize& picture : {rt::render::PictureSize{"red.svg", 6, 6},
                                                 {"red.svg", 6, 6},
                                                 {"broken.svg", 4, 4},
                                                 {"missing.svg", 4, 4},
                                                 {"red.svg", 0, 4}}) {
    cache.drawAhead(picture);
  }
  cairo_surface_t* red = cache.raster("red.svg", 6, 6);
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(red), 6);
  const auto* pixel = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(red));
  EXPECT_EQ(pixel[6 * 6 - 1], 0xffff0000u);
  EXPECT_EQ(cache.raster("broken.svg", 4, 4), nullptr);
  EXPECT_EQ(cache.raster("missing.svg", 4, 4), nullptr);
  // The 4 × 4 raster was let go, drawn or not; the others were taken.
  cache.finishDrawingAhead();
  EXPECT_EQ(cache.aheadBytes(), 0u);
  // A picture the cache already holds is not drawn again.
  cache.drawAhead({"red.svg", 6, 6});
  cache.finishDrawingAhead();
  EXPECT_EQ(cache.aheadBytes(), 0u);
  EXPECT_EQ(cache.raster("red.svg", 6, 6), red);
}

// Pictures asked for ahead count against the budget from the moment they are asked for: they take
// the room of the pictures shown longest ago, and what is kept and drawn ahead together never
// exceeds the budget.
TEST(PictureCache, PicturesAskedForAheadTakeTheRoomOfThoseShownLongestAgo) {
  const rt::assets::Table art = programFiles().folder("art/");
  constexpr std::size_t kRaster = 1024;  // each size below: rows of 4 bytes a pixel
  rt::render::PictureCache cache(art, 3 * kRaster);
  cache.raster("red.svg", 16, 16);
  cairo_surface_t* older = cache.raster("red.svg", 8, 32);
  cairo_surface_t* newest = cache.raster("red.svg", 32, 8);
  ASSERT_EQ(cache.bytes(), 3 * kRaster);
  cache.drawAhead({"red.svg", 4, 64});
  cache.finishDrawingAhead();
  EXPECT_EQ(cache.bytes(), 2 * kRaster);
  EXPECT_EQ(cache.aheadBytes(), kRaster);
  EXPECT_EQ(cache.raster("red.svg", 8, 32), older);
  EXPECT_EQ(cache.raster("red.svg", 32, 8), newest);
  // Shown, the raster drawn ahead moves into the cache.
  ASSERT_NE(cache.raster("red.svg", 4, 64), nullptr);
  EXPECT_EQ(cache.aheadBytes(), 0u);
  EXPECT_EQ(cache.bytes(), 3 * kRaster);
}

}  // namespace
