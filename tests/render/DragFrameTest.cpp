// Frames drawn while a finger drags the screen: the moved screen lands on whole pixels, and the
// neighbours drawn ahead while the reader reads leave the drag nothing to rasterise.
#include <gtest/gtest.h>

#include <vector>

#include <cmath>

#include "RenderTestSupport.h"
#include "embedded/GuideAssets.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/Compositor.h"
#include "runtime/stage/PointerInput.h"

namespace {

using rendersupport::RecordingCanvas;
using rendersupport::TestStage;

// A canvas whose stage units span a fractional number of pixels, as a 1920 × 1080 window's do.
class ScaledCanvas : public RecordingCanvas {
 public:
  double pixelsPerUnit() const override { return 1.35; }
};

TEST(DragFrame, TheMovedScreenKeepsItsPicturesOnWholePixels) {
  TestStage t{R"(
stage 1280 800 24
root Root
clip Root 1
  picture 1 back.svg 0 0 1280 800
  picture 1 panel.svg 33.3 10 200 100
end
)"};
  rt::Stage& stage = *t.stage;
  stage.setInputMode(rt::InputMode::Gesture);
  // Without a neighbour the screen gives by fractions of a unit as the finger travels.
  for (const double travel : {37.0, 120.0, 333.0, -51.0, -640.0}) {
    SCOPED_TRACE(travel);
    stage.input().pointerDown(1, {640, 400}, 0);
    stage.input().pointerMove(1, {640 + travel, 400}, 100);
    ASSERT_TRUE(stage.input().follow().active());
    ScaledCanvas canvas;
    rt::render::compose(stage, canvas);
    ASSERT_EQ(canvas.pictures.size(), 2u);
    const double back = canvas.pictures[0].second.x * canvas.pixelsPerUnit();
    EXPECT_NEAR(back, std::round(back), 1e-9);
    EXPECT_NE(back, 0);
    // Every picture moves by the same whole number of pixels, so none changes its pixel size.
    const double panel = (canvas.pictures[1].second.x - 33.3) * canvas.pixelsPerUnit();
    EXPECT_NEAR(panel, back, 1e-9);
    stage.input().cancel();
  }
}

TEST(DragFrame, NeighboursDrawnAheadLeaveTheDragNothingToRasterise) {
  replay::Replayer replayer;
  rendersupport::runScript(replayer,
                           "tap feh1\ntick 12\ntap mvifeh_16/button_2\nswipe -1\ntick 60");
  rt::Stage& stage = replayer.guide().stage();
  ASSERT_EQ(stage.root()->currentFrame(), 4);
  for (const auto& size : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
    // Plain names rather than a structured binding, which the lambdas below could not capture.
    const int width = size.first, height = size.second;
    SCOPED_TRACE(width);
    rt::render::FrameRenderer renderer(guide::pictures());
    renderer.render(stage, width, height);
    int neighbours = 0;
    stage.input().follow().visitNeighbours([&](const rt::Stage& neighbour) {
      renderer.warm(neighbour, width, height);
      ++neighbours;
    });
    EXPECT_EQ(neighbours, 2);
    renderer.finishWarming();
    const std::size_t warmed = renderer.cachedBytes();
    // Each way, step by step, as far as a drag goes.
    for (const double direction : {-1.0, 1.0}) {
      stage.input().pointerDown(1, {640, 400}, 0);
      for (int step = 1; step <= 16; ++step) {
        stage.input().pointerMove(1, {640 + direction * step * 37.7, 400}, 16u * step);
        ASSERT_NE(stage.input().follow().neighbour(), nullptr);
        renderer.render(stage, width, height);
      }
      stage.input().cancel();
    }
    EXPECT_EQ(renderer.cachedBytes(), warmed);
  }
}

// The main screen slides no neighbour in with the finger, but the screens its swipes show are
// drawn ahead all the same, so that the first move after a start rasterises nothing.
TEST(DragFrame, TheScreensTheMainScreensSwipesShowAreDrawnAhead) {
  replay::Replayer replayer;
  rendersupport::runScript(replayer, "tap feh1\ntick 40");
  rt::Stage& stage = replayer.guide().stage();
  ASSERT_EQ(stage.root()->currentFrame(), 2);
  rt::render::FrameRenderer renderer(guide::pictures());
  renderer.render(stage, 1280, 800);
  std::vector<int> visited;
  stage.input().follow().visitNeighbours([&](const rt::Stage& neighbour) {
    visited.push_back(neighbour.root()->currentFrame());
    renderer.warm(neighbour, 1280, 800);
  });
  EXPECT_EQ(visited, (std::vector<int>{3, 1}));
  renderer.finishWarming();
  const std::size_t warmed = renderer.cachedBytes();
  stage.dispatchSwipe(-1, 0);
  ASSERT_EQ(stage.root()->currentFrame(), 3);
  renderer.render(stage, 1280, 800);
  EXPECT_EQ(renderer.cachedBytes(), warmed);
}

}  // namespace
