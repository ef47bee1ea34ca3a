// Screens warmed ahead on the drawing thread look exactly as screens drawn when they are shown, at
// the design size and away from it.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "embedded/GuideAssets.h"
#include "runtime/clip/Clip.h"
#include "runtime/stage/PointerInput.h"

namespace {

struct WindowSize {
  int width;
  int height;
};

class WarmedFrame : public ::testing::TestWithParam<WindowSize> {};

TEST_P(WarmedFrame, FramesAfterASwipeAreTheSameAsWithout) {
  // Plain names rather than a structured binding, which the lambda below could not capture.
  const int width = GetParam().width, height = GetParam().height;
  replay::Replayer warmedGuide, plainGuide;
  for (replay::Replayer* replayer : {&warmedGuide, &plainGuide}) {
    rendersupport::runScript(*replayer, "tap feh1\ntick 12\ntap mvifeh_16/button_2\nswipe -1");
  }
  rt::render::FrameRenderer warmed(guide::pictures()), plain(guide::pictures());
  // On along the reading order, then back, warming before each swipe; a swipe may come before
  // the drawing thread is done.
  for (const int direction : {-1, -1, 1}) {
    rt::Stage& stage = warmedGuide.guide().stage();
    warmed.render(stage, width, height);
    warmed.forgetWarmed();
    stage.input().follow().visitNeighbours(
        [&](const rt::Stage& neighbour) { warmed.warm(neighbour, width, height); });
    stage.dispatchSwipe(direction, 0);
    plainGuide.guide().stage().dispatchSwipe(direction, 0);
    ASSERT_EQ(stage.root()->currentFrame(), plainGuide.guide().stage().root()->currentFrame());
    const auto shown = rendersupport::pixelsOf(warmed.render(stage, width, height));
    const auto expected =
        rendersupport::pixelsOf(plain.render(plainGuide.guide().stage(), width, height));
    EXPECT_EQ(rendersupport::compare(shown, expected, 0).largest, 0) << direction;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WarmedFrame,
                         ::testing::Values(WindowSize{1280, 800}, WindowSize{1216, 760}),
                         [](const auto& p) {
                           return std::to_string(p.param.width) + "x" +
                                  std::to_string(p.param.height);
                         });

}  // namespace
