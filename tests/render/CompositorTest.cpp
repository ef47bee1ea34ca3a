#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "RenderTestSupport.h"
#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/markup/Document.h"

namespace {

using rendersupport::recorded;
using rendersupport::TestStage;
using ::testing::ElementsAre;

constexpr const char* kLayout = R"(
stage 1280 800 24
root Root
motion slide
  key 1 0 0 1 0
  key 3 100 0 2 1
end
clip Root 3
  picture 1-3 back.svg 0 0 1280 800
  place 1-3 box Box 100 50 scale 2
  picture 1 front.svg 10 10 20 20
  place 1-3 btn Btn 500 500
  place 2-3 moving Box 0 0 motion slide
end
clip Box 2
  picture 1 one.svg 0 0 10 10
  picture 2 two.svg 5 5 10 10 motion slide
  text __id0_ motion slide
end
button Btn
  state up up.svg 0 0 50 20
  state over over.svg 0 0 50 20
  state down down.svg 0 0 50 20
  hit 0 0 50 20
end
)";

class CompositorTest : public ::testing::Test {
 protected:
  rt::Clip& root() { return *t_.stage->root(); }
  rt::Clip& box() { return *root().child<rt::Clip>("box"); }

  TestStage t_{kLayout};
};

TEST_F(CompositorTest, InterleavesPicturesAndChildrenInItemOrder) {
  root().goToFrameAndHold(1);
  box().goToFrameAndHold(1);
  EXPECT_THAT(recorded(*t_.stage), ElementsAre("back.svg 0,0 1280x800 a=1",
                                               "one.svg 100,50 20x20 a=1",   // scaled by 2
                                               "front.svg 10,10 20x20 a=1",  // frame 1 only
                                               "up.svg 500,500 50x20 a=1"));
}

TEST_F(CompositorTest, AppliesPlacementAndPictureMotionsAndMultipliesOpacity) {
  root().goToFrameAndHold(2);  // `moving` is created at its frame 1, the slide halfway
  auto* moving = root().child<rt::Clip>("moving");
  ASSERT_NE(moving, nullptr);
  moving->goToFrameAndHold(2);
  box().goToFrameAndHold(2);
  // The slide at frame 2 is eased three quarters of the way: dx 75, scale 1.75, alpha 0.75.
  const auto lines = recorded(*t_.stage);
  ASSERT_EQ(lines.size(), 4u);
  // `box` draws two.svg through the slide at its own frame, then through its placement.
  EXPECT_EQ(lines[1], "two.svg 267.5,67.5 35x35 a=0.75");
  EXPECT_EQ(lines[2], "up.svg 500,500 50x20 a=1");
  // In `moving` the slide moves the clip (at the parent's frame) and the picture (at the clip's
  // own frame): positions and scales compose and the opacities multiply.
  EXPECT_EQ(lines[3], "two.svg 221.563,15.313 30.625x30.625 a=0.563");
}

TEST_F(CompositorTest, HiddenObjectsAndWhatTheyHoldAreNotDrawn) {
  root().goToFrameAndHold(1);
  box().hide();
  root().child("btn")->hide();
  EXPECT_THAT(recorded(*t_.stage),
              ElementsAre("back.svg 0,0 1280x800 a=1", "front.svg 10,10 20x20 a=1"));
  root().hide();
  EXPECT_TRUE(recorded(*t_.stage).empty());
}

TEST_F(CompositorTest, AButtonDrawsItsStateFrame) {
  root().goToFrameAndHold(3);
  auto* button = root().child<rt::Button>("btn");
  for (auto [state, asset] : {std::pair{rt::Button::kUp, "up.svg"},
                              {rt::Button::kOver, "over.svg"},
                              {rt::Button::kDown, "down.svg"}}) {
    button->setState(state);
    const auto lines = recorded(*t_.stage);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(asset) + " 500,500 50x20 a=1"),
              lines.end())
        << asset;
  }
}

TEST_F(CompositorTest, TextBlocksComeAboveTheirContainersPicturesAtTheirMovingBox) {
  root().goToFrameAndHold(1);
  box().goToFrameAndHold(1);
  auto markup = rt::markup::Document::parse("<p/>");
  rt::text::StaticTextService::shared().addBlock(&box(), "__id0_", {4, 6, 100, 40}, markup, nullptr,
                                                 {}, 1, 2, "", false, true);
  // At the slide's first frame the block is transparent: nothing to draw.
  EXPECT_EQ(recorded(*t_.stage).size(), 4u);
  box().goToFrameAndHold(2);
  // The block's box corner (4, 6) moved by the slide at frame 2 (dx 75, scale 1.75), then placed
  // by the box's placement (100, 50, scale 2); drawn over the box's picture, under what the
  // root draws later.
  EXPECT_THAT(recorded(*t_.stage),
              ElementsAre("back.svg 0,0 1280x800 a=1", "two.svg 267.5,67.5 35x35 a=0.75",
                          "text __id0_ 264,71 s=3.5 a=0.75", "front.svg 10,10 20x20 a=1",
                          "up.svg 500,500 50x20 a=1"));
}

}  // namespace
