/*
 * Checks how a stage of 1280 by 800 is fitted into windows of other shapes and how points map
 * between the two. The smaller of the two axis ratios gives the scale, the spare room is split
 * into two bars, and stageAt yields nothing for points on them, while toStage maps them
 * regardless.
 */
#include <gtest/gtest.h>

#include "runtime/render/Letterbox.h"

namespace {

using rt::render::Letterbox;

struct Fit {
  int width, height;
  double scale;
  rt::Rect area;
};

class LetterboxFit : public ::testing::TestWithParam<Fit> {};

TEST_P(LetterboxFit, ScalesToFitAndCentresOnWholePixels) {
  const Fit& c = GetParam();
  const Letterbox box = Letterbox::fit(1280, 800, c.width, c.height);
  EXPECT_DOUBLE_EQ(box.scale(), c.scale);
  const rt::Rect area = box.stageArea();
  EXPECT_DOUBLE_EQ(area.x, c.area.x);
  EXPECT_DOUBLE_EQ(area.y, c.area.y);
  EXPECT_DOUBLE_EQ(area.width, c.area.width);
  EXPECT_DOUBLE_EQ(area.height, c.area.height);
  // The stage's corners come back from the window.
  const rt::Point corner = box.toStage(box.toWindow({1280, 800}));
  EXPECT_NEAR(corner.x, 1280, 1e-9);
  EXPECT_NEAR(corner.y, 800, 1e-9);
}

// For 1920 by 1080 the ratios are 1.5 and 1.35; 1.35 gives a width of 1728 and bars of (1920 -
// 1728) / 2 = 96. For 1000 by 700 the spare height is 75, and half of it, 37.5, is rounded down to
// 37.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         ::testing::Values(Fit{1280, 800, 1, {0, 0, 1280, 800}},
                                           Fit{2560, 1600, 2, {0, 0, 2560, 1600}},
                                           Fit{1920, 1080, 1.35, {96, 0, 1728, 1080}},
                                           Fit{800, 600, 0.625, {0, 50, 800, 500}},
                                           Fit{1000, 700, 0.78125, {0, 37, 1000, 625}},
                                           Fit{1024, 1366, 0.8, {0, 363, 1024, 640}},
                                           Fit{3001, 1000, 1.25, {700, 0, 1600, 1000}}));

TEST(Letterbox, BarsMapToNoStagePoint) {
  const Letterbox box = Letterbox::fit(1280, 800, 1920, 1080);  // bars of 96 px left and right
  EXPECT_FALSE(box.stageAt({50, 540}));
  EXPECT_FALSE(box.stageAt({95.9, 540}));
  // The stage covers 96 up to 96 + 1728 = 1824; its left edge belongs to it and its right edge
  // does not.
  EXPECT_FALSE(box.stageAt({1824, 540}));
  EXPECT_FALSE(box.stageAt({1900, 10}));
  ASSERT_TRUE(box.stageAt({96, 0}));
  EXPECT_DOUBLE_EQ(box.stageAt({96, 0})->x, 0);
  const auto middle = box.stageAt({960, 540});
  ASSERT_TRUE(middle);
  EXPECT_DOUBLE_EQ(middle->x, 640);
  EXPECT_DOUBLE_EQ(middle->y, 400);
  // Beyond the stage a point still maps, for a drag that leaves it.
  EXPECT_LT(box.toStage({50, 540}).x, 0);
}

TEST(Letterbox, AnEmptyWindowShowsNothingAndMapsNothing) {
  const Letterbox box = Letterbox::fit(1280, 800, 0, 0);
  EXPECT_EQ(box.scale(), 0);
  EXPECT_FALSE(box.stageAt({0, 0}));
}

}  // namespace
