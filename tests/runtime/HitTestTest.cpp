/*
 * Checks which object takes the pointer at a point of the stage, and that paths and objects
 * translate into each other. The fixture builds overlapping boxes, a solid card and a scaled
 * button, then subscribes click handlers to two of the boxes, because a plain box takes the
 * pointer only once something listens to it. Each test queries the started stage, and hiding or
 * showing objects changes the answer without any tick.
 */
#include <gtest/gtest.h>

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/input/HitTest.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"

namespace {

// Later placements lie above earlier ones. On the stage, under covers 0-50 both ways, the card
// 0-200, control 20-70, and the button 300-380 across and 0-80 down.
constexpr const char* kLayout = R"(
stage 400 300 10
root Root
clip Root 1
  place 1 under Box 0 0
  place 1 panel Panel 0 0
  place 1 button Knob 300 0 scale 2
end
clip Panel 1
  picture 1 card.svg 0 0 200 200 solid
  place 1 control Box 20 20
  place 1 - Box 120 20
end
clip Box 1
  picture 1 box.svg 0 0 50 50
end
button Knob
  state up knob.svg 0 0 40 40
  hit 0 0 40 40
end
)";

class HitTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout_ = rt::parseLayout(kLayout);
    stage_ = std::make_unique<rt::Stage>(layout_, registry_, system_);
    stage_->start();
    auto* panel = stage_->root()->child<rt::Clip>("panel");
    control_ = panel->child("control");
    static int tag;
    // The handler is empty because its presence is what matters. One tag can serve both boxes,
    // since each has an event source of its own.
    control_->events().subscribe(rt::EventType::Click, {{nullptr, &tag}, [](const rt::Event&) {}});
    stage_->root()->child("under")->events().subscribe(rt::EventType::Click,
                                                       {{nullptr, &tag}, [](const rt::Event&) {}});
  }
  rt::DisplayObject* at(double x, double y) { return rt::hitTest(*stage_->root(), {x, y}).object; }

  rt::Layout layout_;
  rt::ClassRegistry registry_;
  rt::RecordingSystem system_;
  std::unique_ptr<rt::Stage> stage_;
  rt::DisplayObject* control_ = nullptr;
};

TEST_F(HitTestTest, TheTopmostInteractiveObjectTakesThePointer) {
  EXPECT_EQ(at(30, 30), control_);
  // The solid card lies above `under`: tapping the card reaches the panel, not what is beneath.
  EXPECT_EQ(at(10, 10), stage_->root()->child("panel"));
  EXPECT_EQ(at(250, 250), nullptr);
}

TEST_F(HitTestTest, AButtonTakesThePointerByItsScaledHitArea) {
  auto* button = stage_->root()->child("button");
  EXPECT_EQ(at(310, 10), button);
  // The hit area is 40 wide at scale 2, so it ends at 300 + 80 = 380: 379 is inside and 381
  // outside.
  EXPECT_EQ(at(379, 79), button);
  EXPECT_EQ(at(381, 10), nullptr);
}

TEST_F(HitTestTest, AHiddenClipAndEverythingInsideItTakeNothing) {
  stage_->root()->child("panel")->hide();
  EXPECT_EQ(at(30, 30), stage_->root()->child("under"));
  stage_->root()->child("under")->hide();
  EXPECT_EQ(at(30, 30), nullptr);
  stage_->root()->child("panel")->show();
  EXPECT_EQ(at(30, 30), control_);
}

// Paths name children by instance name, or by class where a child has none; a button holds no
// children, and an empty step or a missing name finds nothing.
TEST_F(HitTestTest, PathsNameEachObjectFromTheOutermostClip) {
  auto* panel = stage_->root()->child<rt::Clip>("panel");
  // The unnamed Box is placed last in Panel, so it is the last child. Adding a placement after it
  // would change what this picks.
  rt::DisplayObject* anonymous = panel->children().back().get();
  const struct {
    const char* path;
    rt::DisplayObject* found;
  } cases[] = {
      {"panel", panel},
      {"panel/control", control_},
      {"panel/Box", anonymous},
      {"button", stage_->root()->child("button")},
      {"button/up", nullptr},
      {"panel/missing", nullptr},
      {"panel/", nullptr},
      {"/panel", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::findByPath(*stage_->root(), c.path), c.found) << c.path;
    // Where a path finds an object, that object must give the same path back. Both boxes in the
    // panel are of class Box, yet "panel/Box" finds the unnamed one, as control goes by its
    // instance name.
    if (c.found) {
      EXPECT_EQ(rt::pathOf(*c.found), c.path);
    }
  }
  EXPECT_EQ(rt::pathOf(*stage_->root()), "Root");
}

}  // namespace
