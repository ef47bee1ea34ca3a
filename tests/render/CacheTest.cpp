#include <gtest/gtest.h>

#include "embedded/GuideAssets.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/render/LruCache.h"
#include "runtime/render/TextRasterCache.h"
#include "runtime/text/TextService.h"
#include "text/EmbeddedFonts.h"

namespace {

using rt::render::LruCache;

TEST(LruCache, LetsGoOfTheLeastRecentlyUsedBeyondItsBudget) {
  LruCache<int, char> cache(30);
  cache.store(1, 'a', 10);
  cache.store(2, 'b', 10);
  cache.store(3, 'c', 10);
  ASSERT_NE(cache.find(1), nullptr);  // 1 is now the most recently used
  // 30 bytes are in use and 10 more make 40, so one value must go. By last use the order is 2, 3,
  // 1, which makes it 2.
  cache.store(4, 'd', 10);
  EXPECT_EQ(cache.find(2), nullptr);
  EXPECT_NE(cache.find(1), nullptr);
  EXPECT_EQ(cache.bytes(), 30u);
  // A value larger than the whole budget stays alone.
  cache.store(5, 'e', 50);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(*cache.find(5), 'e');
  // Storing under a known key replaces the value and its size.
  cache.store(5, 'f', 20);
  EXPECT_EQ(cache.bytes(), 20u);
}

TEST(LruCache, MakesRoomBeforeANewValueIsMade) {
  LruCache<int, char> cache(30);
  cache.store(1, 'a', 10);
  cache.store(2, 'b', 10);
  cache.store(3, 'c', 10);
  // 15 bytes fit once at most 15 are in use: dropping 1 leaves 20, dropping 2 leaves 10, and 3
  // stays.
  cache.makeRoom(15);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_NE(cache.find(3), nullptr);
  EXPECT_EQ(cache.bytes(), 10u);
}

class TextRasterCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rt::fonts::FontList::shared().registerFont(guide::Font_5, guide::embeddedAssets());
  }
  static rt::text::BlockRegistration block(rt::Rect box, std::string_view text = "راه") {
    rt::text::BlockRegistration b;
    b.instanceName = "__id0_";
    b.box = box;
    b.markup = rt::markup::Document::parse(
        R"(<RichText paddingLeft="2" paddingTop="2"><TextFlow><p textAlign="end">)"
        R"(<span color="#ffffff" fontFamily="Guide Arabic" fontSize="40">)" +
        std::string(text) + "</span></p></TextFlow></RichText>");
    return b;
  }
};

TEST_F(TextRasterCacheTest, BlocksOfTheSameLookShareOneRasterPerScale) {
  rt::render::TextRasterCache cache;
  const auto first = block({0, 0, 300, 80});
  const auto again = block({50, 60, 300, 80});  // parsed anew, elsewhere: the same look
  const auto* raster = cache.raster(first, 1);
  ASSERT_NE(raster, nullptr);
  EXPECT_EQ(cache.raster(again, 1), raster);
  EXPECT_EQ(first.look(), again.look());
  // Another box, another text or another scale is drawn apart.
  EXPECT_NE(block({0, 0, 400, 80}).look(), first.look());
  EXPECT_NE(block({0, 0, 300, 80}, "تل").look(), first.look());
  // The first raster is read again below, so it has to stay in the cache while the second is made.
  const auto* doubled = cache.raster(first, 2);
  ASSERT_NE(doubled, nullptr);
  EXPECT_NE(doubled, raster);
  EXPECT_NEAR(doubled->image.width, 2 * raster->image.width, 3);
}

}  // namespace
