#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/Scene.h"

namespace {

using rendersupport::TestStage;
using rt::render::everyClipHolds;
using rt::render::sceneSignature;

constexpr const char* kLayout = R"(
stage 1280 800 24
root Root
motion rise
  key 1 0 40 1 0.5
  key 4 0 0 1 1
end
clip Root 2
  picture 1-2 back.svg 0 0 1280 800
  place 1-2 panel Panel 100 100 motion rise
  place 1-2 btn Btn 500 500
  place 1-2 still Still 0 0
end
clip Panel 4
  picture 1-4 panel.svg 0 0 200 100
end
clip Still 1
  picture 1 still.svg 0 0 10 10
end
button Btn
  state up up.svg 0 0 50 20
  state over over.svg 0 0 50 20
  state down down.svg 0 0 50 20
  hit 0 0 50 20
end
)";

class SceneTest : public ::testing::Test {
 protected:
  rt::Clip& root() { return *t_.stage->root(); }
  rt::Clip& panel() { return *root().child<rt::Clip>("panel"); }

  TestStage t_{kLayout};
};

TEST_F(SceneTest, SignatureFollowsWhatIsDrawnAndNothingElse) {
  root().hold();
  panel().hold();
  const auto rest = sceneSignature(*t_.stage);
  EXPECT_EQ(sceneSignature(*t_.stage), rest);
  // Going to the frame already shown, or ticking while everything holds, draws the same.
  panel().goToFrameAndHold(1);
  t_.stage->tick();
  EXPECT_EQ(sceneSignature(*t_.stage), rest);

  auto* button = root().child<rt::Button>("btn");
  button->setState(rt::Button::kOver);
  EXPECT_NE(sceneSignature(*t_.stage), rest);
  button->setState(rt::Button::kUp);
  EXPECT_EQ(sceneSignature(*t_.stage), rest);

  root().child("still")->hide();
  EXPECT_NE(sceneSignature(*t_.stage), rest);
  root().child("still")->show();

  // The panel's frame does not change its pictures, but the root's frame moves it.
  panel().goToFrameAndHold(3);
  EXPECT_EQ(sceneSignature(*t_.stage), rest);
  root().goToFrameAndHold(2);
  EXPECT_NE(sceneSignature(*t_.stage), rest);
}

TEST_F(SceneTest, EveryClipHoldsOnlyWhenNoClipWillChangeFrame) {
  EXPECT_FALSE(everyClipHolds(*t_.stage));  // all play
  root().hold();
  EXPECT_FALSE(everyClipHolds(*t_.stage));  // the panel plays on
  panel().hold();
  // `still` plays, but has a single frame; a button has no frames to play.
  EXPECT_TRUE(everyClipHolds(*t_.stage));
  panel().hide();
  panel().play();
  EXPECT_FALSE(everyClipHolds(*t_.stage));  // hidden, but its frame still changes
}

}  // namespace
