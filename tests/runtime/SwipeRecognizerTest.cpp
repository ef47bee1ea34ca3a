#include <gtest/gtest.h>

#include <vector>

#include "runtime/input/FingerTrack.h"
#include "runtime/input/SwipeRecognizer.h"

namespace {

constexpr double kStageWidth = 1280;
constexpr std::uint32_t kReportMs = 16;  // a touch screen reports a moving finger this often

// One stretch of a finger's way: to `x` (and `y`) over `ms` milliseconds, reported every 16 ms;
// with `rest`, no report at all for that long (a finger resting on the glass).
struct Leg {
  double x, y;
  std::uint32_t ms;
  bool rest = false;
};

struct DragCase {
  const char* name;
  rt::Point from;
  std::vector<Leg> legs;
  std::optional<int> swipe;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its
// bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

rt::FingerTrack trackOf(const DragCase& c) {
  rt::FingerTrack track(c.from, 1000);
  rt::Point at = c.from;
  std::uint32_t ms = 1000;
  for (const Leg& leg : c.legs) {
    if (leg.rest) {
      ms += leg.ms;
      continue;
    }
    const std::uint32_t steps = std::max<std::uint32_t>(1, leg.ms / kReportMs);
    for (std::uint32_t i = 1; i <= steps; ++i) {
      const double t = double(i) / steps;
      track.moveTo({at.x + (leg.x - at.x) * t, at.y + (leg.y - at.y) * t},
                   ms + static_cast<std::uint32_t>(leg.ms * t));
    }
    at = {leg.x, leg.y};
    ms += leg.ms;
  }
  track.moveTo(at, ms);  // the release
  return track;
}

class SwipeRecognizerTest : public ::testing::TestWithParam<DragCase> {};

// 5 stage units are 1 mm: a flick is 600 units a second over at least 40 units, and 300 units
// turn the page however slowly.
TEST_P(SwipeRecognizerTest, JudgesTheDragAtItsRelease) {
  rt::SwipeRecognizer recognizer(kStageWidth);
  recognizer.setMillimetresPerUnit(0.2);
  const auto& c = GetParam();
  EXPECT_EQ(recognizer.recognise(trackOf(c)), c.swipe) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeRecognizerTest,
    ::testing::Values(
        DragCase{"a flick toward the right", {100, 300}, {{300, 310, 100}}, 1},
        DragCase{"a flick toward the left", {500, 300}, {{300, 290, 100}}, -1},
        DragCase{
            "a flick after a long rest", {500, 300}, {{500, 300, 3000, true}, {400, 300, 48}}, -1},
        DragCase{"a slow start and a flick", {500, 300}, {{480, 300, 2000}, {400, 300, 64}}, -1},
        DragCase{"a flick too short", {500, 300}, {{470, 300, 32}}, std::nullopt},
        DragCase{"slow and short", {500, 300}, {{400, 300, 2000}}, std::nullopt},
        DragCase{"slow past the turning distance", {900, 300}, {{550, 300, 4000}}, -1},
        DragCase{"quick, then resting short of it",
                 {900, 300},
                 {{700, 300, 80}, {700, 300, 500, true}},
                 std::nullopt},
        DragCase{"pulled back slowly short of it",
                 {900, 300},
                 {{500, 300, 100}, {800, 300, 1500}},
                 std::nullopt},
        DragCase{"pulled back fast short of it",
                 {900, 300},
                 {{500, 300, 100}, {850, 300, 100}},
                 std::nullopt},
        DragCase{"pulled back, still past it", {900, 300}, {{400, 300, 100}, {550, 300, 1000}}, -1},
        DragCase{"a flick back toward the start",
                 {900, 300},
                 {{500, 300, 300}, {700, 300, 80}},
                 std::nullopt},
        DragCase{"mostly vertical", {100, 100}, {{300, 500, 150}}, std::nullopt},
        DragCase{"long but mostly vertical", {100, 100}, {{600, 800, 150}}, std::nullopt},
        DragCase{"a tap", {100, 300}, {{100, 300, 0, true}}, std::nullopt}),
    [](const auto& p) {
      std::string n = p.param.name;
      for (auto& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(SwipeRecognizer, ThresholdsArePhysical) {
  rt::SwipeRecognizer recognizer(kStageWidth);
  // 100 stage units in 100 ms: a flick on a large display, too short on a small one.
  recognizer.setDisplay(96, 2.0);  // 100 units = 200 px = 53 mm
  EXPECT_EQ(recognizer.recognise({0, 0}, 0, {100, 0}, 100), 1);
  recognizer.setDisplay(320, 0.5);  // 100 units = 50 px = 4 mm
  EXPECT_EQ(recognizer.recognise({0, 0}, 0, {100, 0}, 100), std::nullopt);
}

TEST(SwipeRecognizer, AStageNarrowerThanTheTurningDistanceTurnsAtHalfItsWidth) {
  rt::SwipeRecognizer recognizer(kStageWidth);
  recognizer.setMillimetresPerUnit(0.05);  // the stage is 64 mm wide
  EXPECT_EQ(recognizer.recognise({900, 0}, 0, {250, 0}, 20'000), -1);
  EXPECT_EQ(recognizer.recognise({900, 0}, 0, {300, 0}, 20'000), std::nullopt);
}

TEST(FingerTrack, MeasuresTheLastHundredMillisecondsOnly) {
  rt::FingerTrack track({0, 0}, 0);
  // Slowly for a second to x 50, resting half a second, then 2 units a millisecond for 64 ms.
  for (std::uint32_t ms = 16; ms <= 1000; ms += 16) track.moveTo({ms * 0.05, 0}, ms);
  track.moveTo({50, 0}, 1000);
  for (std::uint32_t ms = 1516; ms <= 1564; ms += 16) track.moveTo({50 + 2.0 * (ms - 1500), 0}, ms);
  // From where it rested 100 ms before the last report: 128 units in 100 ms.
  EXPECT_NEAR(track.velocity().x, 1280, 1e-6);
  // A steady drag is measured at its own speed.
  rt::FingerTrack steady({0, 0}, 0);
  for (std::uint32_t ms = 16; ms <= 480; ms += 16) steady.moveTo({ms * 2.0, ms * 0.5}, ms);
  EXPECT_NEAR(steady.velocity().x, 2000, 1e-6);
  EXPECT_NEAR(steady.velocity().y, 500, 1e-6);
}

}  // namespace
