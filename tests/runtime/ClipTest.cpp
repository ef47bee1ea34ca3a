#include <gtest/gtest.h>

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"

namespace {

std::vector<std::string>& journal() {
  static std::vector<std::string> log;
  return log;
}

// Logs its construction, frameConstructed and frame actions.
class Probe : public rt::Clip {
 public:
  explicit Probe(const rt::ObjectInit& init) : rt::Clip(init) {
    journal().push_back("new " + name());
    // Frames count from 1, and f is captured by value so that each action logs its own number.
    for (int f = 1; f <= totalFrames(); ++f) {
      setFrameAction(f,
                     [this, f] { journal().push_back(name() + " action " + std::to_string(f)); });
    }
    events().subscribe(rt::EventType::FrameConstructed, rt::handler<&Probe::constructed>(this));
  }
  void constructed() { journal().push_back(name() + " built " + std::to_string(currentFrame())); }
};

// On its frame 1 it sends the outermost clip to frame 3, as an intro hands over.
class Navigator : public rt::Clip {
 public:
  explicit Navigator(const rt::ObjectInit& init) : rt::Clip(init) {
    setFrameAction(1, [this] { root()->goToFrameAndHold(3); });
  }
};

class Root : public rt::Clip {
 public:
  explicit Root(const rt::ObjectInit& init) : rt::Clip(init) {
    for (int f = 1; f <= totalFrames(); ++f) {
      setFrameAction(f, [f] { journal().push_back("root action " + std::to_string(f)); });
    }
  }
};

constexpr const char* kLayout = R"(
stage 100 100 10
root Root
clip Root 7
  label two 2
  label five 5
  place 1-3 kept Probe 0 0
  place 4 other Probe 0 0
  place 6 nav Navigator 0 0
  place 2 single Single 0 0
end
clip Probe 3
  picture 1-3 a.svg 0 0 10 10
end
clip Single 1
end
clip Navigator 2
end
)";

class ClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared before start(), because starting already logs entries and the static journal
    // outlives each test.
    journal().clear();
    layout_ = rt::parseLayout(kLayout);
    registry_.add<Root>("Root");
    registry_.add<Probe>("Probe");
    // Single shares Probe's code but has one frame, which lets a test tell frameConstructed apart
    // from entering a frame.
    registry_.add<Probe>("Single");
    registry_.add<Navigator>("Navigator");
    stage_ = std::make_unique<rt::Stage>(layout_, registry_, system_);
    stage_->start();
  }
  rt::Clip& root() { return *stage_->root(); }

  rt::Layout layout_;
  rt::ClassRegistry registry_;
  rt::RecordingSystem system_;
  // Declared last, so it is destroyed before the layout, registry and system it was built from.
  std::unique_ptr<rt::Stage> stage_;
};

TEST_F(ClipTest, ChildrenExistBeforeFrameConstructedAndTheFrameAction) {
  EXPECT_EQ(journal(), (std::vector<std::string>{"new kept", "kept built 1", "kept action 1",
                                                 "root action 1"}));
}

TEST_F(ClipTest, AChildLivesWhileItsParentStaysInsideItsRun) {
  auto* kept = root().child("kept");
  ASSERT_NE(kept, nullptr);
  root().goToFrameAndHold(3);
  // The same address shows the clip was kept, not replaced, as its run is 1-3. From frame 4 on the
  // old pointer is not used again; the name is looked up afresh.
  EXPECT_EQ(root().child("kept"), kept);
  root().goToFrameAndHold(4);
  EXPECT_EQ(root().child("kept"), nullptr);
  EXPECT_NE(root().child("other"), nullptr);
  root().goToFrameAndHold(1);
  ASSERT_NE(root().child("kept"), nullptr);
  EXPECT_EQ(root().child("kept")->currentFrame(), 1);
}

TEST_F(ClipTest, NavigationOperations) {
  // Stepping stops at the ends: back from 1 stays on 1, and forward from 7 stays on 7, where
  // playing would wrap.
  root().stepBack();
  EXPECT_EQ(root().currentFrame(), 1);
  root().goToAndPlay("five");
  EXPECT_EQ(root().currentFrame(), 5);
  EXPECT_TRUE(root().isPlaying());
  root().goToAndHold("two");
  EXPECT_EQ(root().currentFrame(), 2);
  EXPECT_FALSE(root().isPlaying());
  EXPECT_EQ(root().currentLabel(), "two");
  root().goToAndHold("nowhere");
  EXPECT_EQ(root().currentFrame(), 2);
  root().stepForward();
  EXPECT_EQ(root().currentFrame(), 3);
  EXPECT_FALSE(root().isPlaying());
  root().goToFrameAndHold(7);
  root().stepForward();
  EXPECT_EQ(root().currentFrame(), 7);
}

TEST_F(ClipTest, GoingToTheShownFrameRunsItsActionAgainAndKeepsItsChildren) {
  auto* kept = root().child("kept");
  journal().clear();
  root().goToFrameAndHold(1);
  EXPECT_EQ(root().child("kept"), kept);
  EXPECT_EQ(journal(), (std::vector<std::string>{"root action 1"}));
}

TEST_F(ClipTest, PlayingWrapsAndAOneFrameClipNeverReentersItsFrame) {
  root().goToFrameAndPlay(7);
  stage_->tick();
  EXPECT_EQ(root().currentFrame(), 1);
  root().goToFrameAndHold(2);
  // Cleared after the jump, so entries from single's creation don't count. The five ticks then log
  // frameConstructed five times and no frame action.
  journal().clear();
  for (int i = 0; i < 5; ++i) stage_->tick();
  EXPECT_EQ(root().child("single")->currentFrame(), 1);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "single action 1"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "single built 1"), 5);
}

TEST_F(ClipTest, ATickAdvancesParentsBeforeChildrenAndNewClipsWaitForTheNextTick) {
  root().goToFrameAndPlay(1);
  journal().clear();
  stage_->tick();  // root 1 -> 2, kept 1 -> 2; single is created on root's frame 2
  EXPECT_EQ(root().currentFrame(), 2);
  EXPECT_EQ(root().child("kept")->currentFrame(), 2);
  EXPECT_EQ(root().child("single")->currentFrame(), 1);
  EXPECT_EQ(journal().front(), "new single");
  stage_->tick();
  EXPECT_EQ(root().child("kept")->currentFrame(), 3);
}

TEST_F(ClipTest, WorkOfASupersededArrivalIsDropped) {
  journal().clear();
  // Arriving on 6 creates nav, whose action jumps the root to 3 before the root's own action for 6
  // has run. That action is dropped, and nav goes too, being placed on 6 alone.
  root().goToFrameAndHold(6);  // the navigator's frame 1 moves the root on to frame 3
  EXPECT_EQ(root().currentFrame(), 3);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "root action 6"), 0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "root action 3"), 1);
  EXPECT_EQ(root().child("nav"), nullptr);
}

}  // namespace
