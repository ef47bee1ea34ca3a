/*
 * Checks which strokes count as horizontal swipes, and that the result is 1 toward the right and
 * -1 toward the left. A table varies length, slope and duration at one scale, and a separate test
 * puts the same stroke on two displays.
 */
#include <gtest/gtest.h>

#include "runtime/input/SwipeRecognizer.h"

namespace {

constexpr double kStageWidth = 1280;

struct DragCase {
  const char* name;
  rt::Point from, to;
  std::uint32_t ms;
  std::optional<int> swipe;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its
// bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class SwipeRecognizerTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(SwipeRecognizerTest, RecognisesQuickOrLongHorizontalDrags) {
  rt::SwipeRecognizer recognizer(kStageWidth);
  recognizer.setMillimetresPerUnit(0.2);  // 60 units are 12 mm
  const auto& c = GetParam();
  EXPECT_EQ(recognizer.recognise(c.from, 1000, c.to, 1000 + c.ms), c.swipe) << c.name;
}

// At 0.2 mm a unit, 61 units are 12.2 mm and pass, while 55 are 11 mm and fail. A third of the
// width is about 427 units, so the slow drag of 500 passes and the slow one of 400 does not.
INSTANTIATE_TEST_SUITE_P(
    Drags, SwipeRecognizerTest,
    ::testing::Values(
        DragCase{"toward the right", {100, 300}, {500, 320}, 150, 1},
        DragCase{"toward the left", {500, 300}, {100, 280}, 150, -1},
        DragCase{"just long enough", {100, 300}, {161, 300}, 100, 1},
        DragCase{"too short", {100, 300}, {155, 300}, 100, std::nullopt},
        DragCase{"mostly vertical", {100, 100}, {300, 500}, 150, std::nullopt},
        DragCase{"slow and short", {100, 300}, {500, 300}, 1500, std::nullopt},
        DragCase{"slow but over a third of the width", {900, 300}, {400, 300}, 5000, -1},
        DragCase{"long but mostly vertical", {100, 100}, {600, 800}, 150, std::nullopt},
        DragCase{"a tap", {100, 300}, {100, 300}, 80, std::nullopt}),
    [](const auto& p) {
      std::string n = p.param.name;
      // Test names may not hold spaces, so "a tap" becomes "a_tap".
      for (auto& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST(SwipeRecognizer, ThresholdsArePhysical) {
  rt::SwipeRecognizer recognizer(kStageWidth);
  // 100 stage units: a swipe on a large display, too short on a small one.
  recognizer.setDisplay(96, 2.0);  // 100 units = 200 px = 53 mm
  EXPECT_EQ(recognizer.recognise({0, 0}, 0, {100, 0}, 100), 1);
  recognizer.setDisplay(320, 0.5);  // 100 units = 50 px = 4 mm
  EXPECT_EQ(recognizer.recognise({0, 0}, 0, {100, 0}, 100), std::nullopt);
}

}  // namespace
