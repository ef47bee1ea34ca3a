#include <gtest/gtest.h>

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"

namespace {

// The button spans the full width but only y 0 to 400 of the 800 high stage. So {640, 600} is on
// the stage yet off the button, and a drag from x 100 to x 900 at y 200 starts and ends on it.
constexpr const char* kLayout = R"(
stage 1280 800 24
root Root
clip Root 1
  place 1 wide Wide 0 0
end
button Wide
  state up wide.svg 0 0 1280 400
  hit 0 0 1280 400
end
)";

class PointerInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = rt::parseLayout(kLayout);
    stage_ = std::make_unique<rt::Stage>(layout_, registry_, system_);
    stage_->start();
    // Static, so the two addresses stay distinct and valid after SetUp returns, while the
    // subscriptions still carry them.
    static int tags[2];
    button()->events().subscribe(rt::EventType::Click,
                                 {{nullptr, &tags[0]}, [this](const rt::Event&) { ++clicks_; }});
    stage_->events().subscribe(
        rt::EventType::Swipe,
        {{nullptr, &tags[1]}, [this](const rt::Event& e) { swipes_.push_back(e.offsetX); }});
  }
  rt::Button* button() { return stage_->root()->child<rt::Button>("wide"); }
  // Times count from 0 in each call, with one move halfway: {100, 200} to {900, 200} in 150 ms
  // passes {500, 200} at 75 ms. Equal ends make a tap.
  void drag(rt::Point from, rt::Point to, std::uint32_t ms, int id = 1) {
    auto& input = stage_->input();
    input.pointerDown(id, from, 0);
    input.pointerMove(id, {(from.x + to.x) / 2, (from.y + to.y) / 2}, ms / 2);
    input.pointerUp(id, to, ms);
  }

  rt::Layout layout_;
  rt::ClassRegistry registry_;
  rt::RecordingSystem system_;
  // Declared after the layout, registry and system it is built from, so it is destroyed before
  // them.
  std::unique_ptr<rt::Stage> stage_;
  int clicks_ = 0;
  std::vector<int> swipes_;
};

TEST_F(PointerInputTest, InTouchModeADragIsNeverASwipe) {
  drag({100, 200}, {900, 200}, 150);
  EXPECT_TRUE(swipes_.empty());
  EXPECT_EQ(clicks_, 1);  // pressed and released on the same button
}

TEST_F(PointerInputTest, InGestureModeASwipeNeverAlsoClicks) {
  stage_->setInputMode(rt::InputMode::Gesture);
  drag({100, 200}, {900, 200}, 150);
  EXPECT_EQ(swipes_, std::vector<int>{1});
  EXPECT_EQ(clicks_, 0);
  drag({100, 200}, {100, 200}, 80);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(swipes_.size(), 1u);
}

TEST_F(PointerInputTest, AFingerRestingOnTheGlassBlocksNoOtherFinger) {
  stage_->setInputMode(rt::InputMode::Gesture);
  auto& input = stage_->input();
  input.pointerDown(1, {640, 600}, 0);  // a palm below the button, resting throughout
  drag({100, 200}, {900, 200}, 150, 2);
  input.advance(1000);  // the screen's slide ends, and its swipe arrives
  EXPECT_EQ(swipes_, std::vector<int>{1});
  input.pointerDown(3, {300, 100}, 1100);
  input.pointerUp(3, {300, 100}, 1180);
  EXPECT_EQ(clicks_, 1);
  input.pointerUp(1, {640, 600}, 2000);
  EXPECT_EQ(swipes_.size(), 1u);
  EXPECT_EQ(clicks_, 1);
}

// One gesture, one owner: the first finger that drags sideways, while the others do nothing until
// they lift. Each step is a finger going down, moving or lifting at a point and time.
struct Step {
  char what;  // 'd'own, 'm'ove, 'u'p
  int id;
  rt::Point at;
  std::uint32_t ms;
};

struct GestureCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<int> swipes;
  int clicks;
};

std::vector<Step> operator+(std::vector<Step> steps, const std::vector<Step>& more) {
  steps.insert(steps.end(), more.begin(), more.end());
  return steps;
}

// Two fingers dragging left together, up to where they lift.
const std::vector<Step> kTwoFingersDragLeft = {{'d', 1, {900, 500}, 0},  {'d', 2, {900, 650}, 5},
                                               {'m', 1, {700, 500}, 40}, {'m', 2, {690, 650}, 45},
                                               {'m', 1, {300, 500}, 80}, {'m', 2, {290, 650}, 85}};

// Finger 1 starts a drag, and so owns the gesture, and ends it too slowly to swipe; another
// finger's steps come in between.
std::vector<Step> duringASlowDrag(const std::vector<Step>& between) {
  return std::vector<Step>{{'d', 1, {900, 500}, 0}, {'m', 1, {800, 500}, 40}} + between +
         std::vector<Step>{{'m', 1, {860, 500}, 900}, {'u', 1, {860, 500}, 1000}};
}

TEST_F(PointerInputTest, TheFingerThatDragsOwnsTheGesture) {
  stage_->setInputMode(rt::InputMode::Gesture);
  const GestureCase cases[] = {
      {"two fingers swipe, the dragging one lifts first",
       kTwoFingersDragLeft + std::vector<Step>{{'u', 1, {300, 500}, 90}, {'u', 2, {290, 650}, 95}},
       {-1},
       0},
      {"two fingers swipe, the other one lifts first",
       kTwoFingersDragLeft + std::vector<Step>{{'u', 2, {290, 650}, 90}, {'u', 1, {300, 500}, 95}},
       {-1},
       0},
      {"a pinch",
       {{'d', 1, {600, 500}, 0},
        {'d', 2, {700, 500}, 0},
        {'m', 1, {300, 500}, 60},
        {'m', 2, {1000, 500}, 60},
        {'u', 2, {1100, 500}, 90},
        {'u', 1, {200, 500}, 90}},
       {-1},
       0},
      {"a tap on the button while another finger drags",
       duringASlowDrag({{'d', 2, {300, 100}, 50}, {'u', 2, {300, 100}, 70}}),
       {},
       0},
      {"a finger on the button when the drag began lifts after it",
       {{'d', 2, {300, 100}, 0},
        {'d', 1, {900, 500}, 10},
        {'m', 1, {300, 500}, 60},
        {'u', 1, {300, 500}, 80},
        {'u', 2, {300, 100}, 200}},
       {-1},
       0},
      {"a finger that swipes while another drags",
       duringASlowDrag(
           {{'d', 2, {200, 650}, 50}, {'m', 2, {900, 650}, 80}, {'u', 2, {900, 650}, 90}}),
       {},
       0},
  };
  std::uint32_t offset = 0;
  for (const GestureCase& c : cases) {
    SCOPED_TRACE(c.name);
    swipes_.clear();
    clicks_ = 0;
    auto& input = stage_->input();
    for (const Step& step : c.steps) {
      const std::uint32_t ms = offset + step.ms;
      if (step.what == 'd') input.pointerDown(step.id, step.at, ms);
      if (step.what == 'm') input.pointerMove(step.id, step.at, ms);
      if (step.what == 'u') input.pointerUp(step.id, step.at, ms);
    }
    offset += 10'000;
    input.advance(offset);  // any slide arrives, and its swipe with it
    EXPECT_EQ(swipes_, c.swipes);
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_EQ(button()->currentFrame(), rt::Button::kUp);
  }
}

TEST_F(PointerInputTest, TwoFingersOnOneButtonClickItOnce) {
  auto& input = stage_->input();
  input.pointerDown(1, {100, 100}, 0);
  input.pointerDown(2, {900, 100}, 10);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kDown);
  input.pointerUp(2, {900, 100}, 60);
  EXPECT_EQ(clicks_, 1);
  input.pointerUp(1, {100, 100}, 90);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kUp);
}

TEST_F(PointerInputTest, ALostFingerCancelsOnlyItsOwnPress) {
  auto& input = stage_->input();
  input.pointerDown(1, {100, 100}, 0);
  input.pointerDown(2, {640, 600}, 10);
  input.cancel(2, 20);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kDown);
  input.pointerUp(1, {100, 100}, 60);
  EXPECT_EQ(clicks_, 1);
  input.pointerDown(3, {100, 100}, 70);
  input.cancel(3, 80);
  // The release of a finger already cancelled must add no click.
  input.pointerUp(3, {100, 100}, 90);
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kUp);
}

TEST_F(PointerInputTest, APressInALetterboxBarHitsNothingButSwipes) {
  auto& input = stage_->input();
  input.pointerDown(1, {-40, 100}, 0);  // beside the button's left edge
  input.pointerUp(1, {-40, 100}, 80);
  EXPECT_EQ(clicks_, 0);
  stage_->setInputMode(rt::InputMode::Gesture);
  // The stroke ends on the button but begins outside the stage, so it may swipe but not click.
  drag({-40, 100}, {500, 100}, 150);
  input.advance(1000);
  EXPECT_EQ(swipes_, std::vector<int>{1});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(PointerInputTest, ButtonLooksFollowThePointer) {
  auto& input = stage_->input();
  input.pointerMove(rt::PointerInput::kMouse, {10, 10}, 0);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kOver);
  input.pointerDown(rt::PointerInput::kMouse, {10, 10}, 10);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kDown);
  // At y 700 the mouse is below the button, which must drop its pressed look even though the press
  // is still held.
  input.pointerMove(rt::PointerInput::kMouse, {10, 700}, 20);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kUp);
  input.pointerUp(rt::PointerInput::kMouse, {10, 700}, 30);
  EXPECT_EQ(clicks_, 0);  // released elsewhere
  input.pointerDown(7, {10, 10}, 40);
  input.pointerUp(7, {10, 10}, 60);
  EXPECT_EQ(button()->currentFrame(), rt::Button::kUp);  // a lifted finger hovers nothing
  EXPECT_EQ(clicks_, 1);
}

}  // namespace
