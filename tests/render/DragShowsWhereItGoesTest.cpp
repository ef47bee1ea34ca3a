// A drag shows where its release goes: on every screen, dragged either way, what slides in beside
// the screen is what the release then shows, pixel for pixel; where a release changes nothing,
// nothing slides in and the screen only gives a little.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "RenderTestSupport.h"
#include "embedded/DrawnAtBuild.h"
#include "embedded/GuideAssets.h"
#include "navigation/ScreenMap.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/stage/PointerInput.h"

namespace {

// Drawn at an eighth of the design size: the pictures and the section mark show, and every screen
// is drawn quickly twice.
constexpr int kWidth = 160, kHeight = 100;
constexpr double kScale = 0.125;
// How far the finger drags: a whole number of pixels at that scale.
constexpr double kTravel = 320;

// Where a swipe of `offset` from `frame` lands, as the guide's navigation says it: one screen on,
// a return screen handing on to the main screen, nothing before the cover.
std::optional<int> landing(const rt::Layout& layout, int frame, int offset) {
  const int next = frame - offset;
  if (next < guide::kCoverScreen || next > guide::kScreens) return std::nullopt;
  return guide::isReturnScreen(layout, next) ? guide::kMainScreen : next;
}

// The mean difference per channel of two column bands of the same width.
double bandDifference(const rendersupport::Pixels& a, int aLeft, const rendersupport::Pixels& b,
                      int bLeft, int width) {
  double sum = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = a.at(aLeft + x, y), q = b.at(bLeft + x, y);
      for (int shift : {0, 8, 16}) sum += std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff));
    }
  }
  return sum / (3.0 * width * a.height);
}

TEST(DragShowsWhereItGoes, OnEveryScreenBothWays) {
  rt::RecordingSystem system;
  guide::Guide guide(system);
  rt::Stage& stage = guide.stage();
  const rt::Layout& layout = stage.layout();
  rt::render::FrameRenderer renderer(guide::pictures(), guide::firstFrameRasters(),
                                     rt::render::PicturesKept::WithNeighbours);
  auto shot = [&] { return rendersupport::pixelsOf(renderer.render(stage, kWidth, kHeight)); };
  const int band = static_cast<int>(kTravel * kScale);
  std::uint32_t ms = 0;
  int screens = 0;
  for (int frame = guide::kCoverScreen; frame <= guide::kScreens; ++frame) {
    if (guide::isReturnScreen(layout, frame)) continue;
    ++screens;
    for (const int offset : {1, -1}) {
      SCOPED_TRACE("screen " + std::to_string(frame) + ", swipe " + std::to_string(offset));
      stage.root()->goToFrameAndHold(frame);
      ASSERT_EQ(stage.root()->currentFrame(), frame);
      const auto target = landing(layout, frame, offset);
      auto& input = stage.input();
      input.pointerDown(1, {640, 400}, ms);
      input.pointerMove(1, {640 + offset * 40.0, 400}, ms + 8);
      input.pointerMove(1, {640 + offset * kTravel, 400}, ms + 16);
      const auto& follow = input.follow();
      ASSERT_TRUE(follow.dragging());
      EXPECT_EQ(follow.neighbourFrame(), target);
      if (!target) {
        // A rubber band: the screen gives a little, nothing beside it, and it springs back.
        EXPECT_LT(std::abs(follow.offset()), kTravel / 3);
        input.pointerUp(1, {640 + offset * kTravel, 400}, ms + 24);
        input.advance(ms += 1000);
        EXPECT_EQ(stage.root()->currentFrame(), frame);
        EXPECT_FALSE(follow.active());
        continue;
      }
      EXPECT_EQ(follow.offset(), offset * kTravel);
      const rendersupport::Pixels dragged = shot();
      // A flick: the neighbour slides into place and the swipe arrives.
      input.pointerUp(1, {640 + offset * kTravel, 400}, ms + 24);
      input.advance(ms += 1000);
      ASSERT_FALSE(follow.active());
      ASSERT_EQ(stage.root()->currentFrame(), *target);
      const rendersupport::Pixels arrived = shot();
      // Dragged toward the left, the neighbour's left edge shows at the right; toward the right,
      // its right edge at the left.
      const double apart = offset < 0 ? bandDifference(dragged, kWidth - band, arrived, 0, band)
                                      : bandDifference(dragged, 0, arrived, kWidth - band, band);
      EXPECT_LT(apart, 0.5) << "the screen beside the drag is not the screen " << *target
                            << " that the release shows";
    }
  }
  EXPECT_EQ(screens, guide::kScreens - 3);
}

}  // namespace
