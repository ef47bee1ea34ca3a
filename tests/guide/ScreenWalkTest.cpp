// Walks every screen of the guide through the replay tool's input paths and holds each one to the
// rules of the navigation and of the content clips, read from the layout and the catalogue: a
// swipe moves one screen along the main sequence and passes a return screen straight on to where
// it returns; a content clip starts at its first frame whenever its screen is shown, plays one
// frame a tick to its hold frame and shows on every frame exactly the catalogue's blocks of that
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "navigation/ScreenMap.h"
#include "replay/Replayer.h"
#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/text/TextService.h"

namespace {

// More than the longest entrance of any screen needs to reach its hold.
constexpr int kMostTicksPerScreen = 200;

std::string joined(const std::vector<std::string>& names) {
  if (names.empty()) return "none";
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ",") + name;
  return out;
}

class Walk {
 public:
  Walk() {
    run("tap feh1");
    toMenu();
  }

  void run(const std::string& text) {
    auto command = replay::parseLine(text, ++line_);
    ASSERT_TRUE(command) << text;
    replayer_.run({line_, std::move(*command)}, out_);
  }

  rt::Clip& root() { return *replayer_.guide().stage().root(); }
  const rt::Layout& layout() { return replayer_.guide().stage().layout(); }
  int frame() { return root().currentFrame(); }
  std::string label() { return std::string(root().currentLabel().value_or("")); }

  // The main screen's menu takes taps once its entrance has played.
  void toMenu() { run("tick 10"); }

  // Where a swipe from content screen `from` lands by the rule: the neighbouring screen, or where
  // a return screen in its place returns to (its label).
  struct Landing {
    int frame = 0;
    std::string label;
  };
  Landing landingOf(int from, int direction) {
    const int next = direction < 0 ? from + 1 : from - 1;
    if (const rt::ReturnScreen* screen = layout().returnAt(next)) return {0, screen->label};
    return {next, next == guide::kMainScreen ? "main" : ""};
  }

  // Swipes and checks the landing; true when it landed on the main screen.
  bool swipeAndCheck(int direction) {
    const int from = frame();
    const Landing want = landingOf(from, direction);
    run(direction < 0 ? "swipe -1" : "swipe 1");
    const std::string where =
        "swipe " + std::to_string(direction) + " from screen " + std::to_string(from);
    if (want.frame) {
      EXPECT_EQ(frame(), want.frame) << where;
    }
    if (!want.label.empty()) {
      EXPECT_EQ(label(), want.label) << where;
    }
    EXPECT_FALSE(root().isPlaying()) << where << ": the main sequence holds on every screen";
    if (frame() == guide::kMainScreen) {
      const rt::DisplayObject* overlay = rt::findByPath(root(), "zek");
      EXPECT_TRUE(overlay && !overlay->visible()) << where << ": the exit question stays hidden";
      return true;
    }
    EXPECT_TRUE(guide::isContentScreen(layout(), frame())) << where << " lands on " << frame();
    return false;
  }

  // The content clips below the main sequence, in drawing order.
  std::vector<rt::DisplayObject*> contentClips() {
    std::vector<rt::DisplayObject*> found;
    collect(root(), found);
    return found;
  }

  // The screen shown was just reached: each of its content clips starts again at frame 1, then
  // plays one frame a tick to its hold and stays there, showing on each frame the blocks the
  // catalogue gives that frame.
  void checkContentClipsOfScreen(bool playThrough) {
    const int screen = frame();
    std::map<const rt::DisplayObject*, int> seen;  // clip, the frame it showed last
    auto checkTick = [&](int tick) {
      for (rt::DisplayObject* clip : contentClips()) {
        const guide::CatalogueEntry& entry = *guide::builtCatalogue().find(clip->className());
        const std::string where = "screen " + std::to_string(screen) + " tick " +
                                  std::to_string(tick) + " " + rt::pathOf(*clip);
        const auto last = seen.find(clip);
        const int hold = entry.holdFrame.value_or(1);
        const int want = last == seen.end() ? 1 : std::min(last->second + 1, hold);
        EXPECT_EQ(clip->currentFrame(), want) << where;
        seen[clip] = clip->currentFrame();
        if (entry.holdFrame) {
          const auto* playing = dynamic_cast<const rt::Clip*>(clip);
          EXPECT_EQ(playing && playing->isPlaying(), clip->currentFrame() < hold) << where;
        }
        std::vector<std::string> shown, listed;
        for (const auto* block : rt::text::displayedBlocks(*clip))
          shown.push_back(block->instanceName);
        for (const auto& block : entry.blocks) {
          if (block.firstFrame <= clip->currentFrame() && clip->currentFrame() <= block.lastFrame)
            listed.push_back(block.name);
        }
        EXPECT_EQ(joined(shown), joined(listed)) << where << " frame " << clip->currentFrame();
      }
    };
    checkTick(0);
    if (!playThrough) return;
    int heldFor = 0;
    for (int tick = 1; tick <= kMostTicksPerScreen && heldFor < 3; ++tick) {
      run("tick");
      checkTick(tick);
      const auto clips = contentClips();
      // A static clip has one frame and no hold: it counts as held from the start.
      const bool allHeld = std::all_of(clips.begin(), clips.end(), [](rt::DisplayObject* clip) {
        const auto* asClip = dynamic_cast<const rt::Clip*>(clip);
        return !asClip || !asClip->isPlaying() ||
               !guide::builtCatalogue().find(clip->className())->holdFrame;
      });
      heldFor = allHeld ? heldFor + 1 : 0;
    }
    EXPECT_EQ(heldFor, 3) << "screen " << screen << ": its clips never all hold";
  }

 private:
  void collect(const rt::DisplayObject& parent, std::vector<rt::DisplayObject*>& found) {
    for (const auto& child : parent.children()) {
      if (guide::builtCatalogue().find(child->className())) found.push_back(child.get());
      collect(*child, found);
    }
  }

  replay::Replayer replayer_;
  std::ostringstream out_;
  int line_ = 0;
};

TEST(ScreenWalk, EverySwipeAndEveryContentClipFollowTheRules) {
  Walk walk;
  ASSERT_EQ(walk.frame(), guide::kMainScreen);
  std::set<int> forward, backward, played, opened;
  for (const guide::MenuEntry& entry : guide::kSectionMenu) {
    walk.run("tap mvifeh_16/" + std::string(entry.button));
    ASSERT_EQ(walk.label(), entry.label) << entry.button;
    const int first = walk.frame();
    opened.insert(first);
    ASSERT_TRUE(guide::isContentScreen(walk.layout(), first)) << entry.button;
    if (forward.contains(first) && backward.contains(first)) {
      for (int swipes = 0; swipes < guide::kScreens && !walk.swipeAndCheck(1); ++swipes) {
      }
      ASSERT_EQ(walk.frame(), guide::kMainScreen) << "swiping back from screen " << first;
      walk.toMenu();
      continue;
    }
    // Forward to the last screen before the main screen, every clip played through once.
    int last = first;
    for (;;) {
      last = walk.frame();
      walk.checkContentClipsOfScreen(played.insert(last).second);
      if (walk.landingOf(last, -1).frame != last + 1) break;
      forward.insert(last);
      ASSERT_FALSE(walk.swipeAndCheck(-1)) << "swiping on from screen " << last;
    }
    // Back from there to the main screen, every clip starting again on arrival.
    for (int swipes = 0;; ++swipes) {
      ASSERT_LT(swipes, guide::kScreens) << "swiping back from screen " << last;
      backward.insert(walk.frame());
      if (walk.swipeAndCheck(1)) break;
      walk.checkContentClipsOfScreen(false);
    }
    // Forward once more to the last screen, whose next swipe returns to the main screen.
    walk.toMenu();
    walk.run("tap mvifeh_16/" + std::string(entry.button));
    for (int swipes = 0; walk.frame() != last; ++swipes) {
      ASSERT_LT(swipes, guide::kScreens) << "swiping on to screen " << last;
      walk.run("swipe -1");
    }
    forward.insert(last);
    EXPECT_TRUE(walk.swipeAndCheck(-1)) << "screen " << last;
    walk.toMenu();
  }
  // Every screen a reader can reach: those of a section and those the menu opens.
  for (int screen = guide::kMainScreen + 1; screen <= guide::kScreens; ++screen) {
    if (!walk.layout().sectionAt(screen) && !opened.contains(screen)) continue;
    EXPECT_TRUE(forward.contains(screen) && backward.contains(screen))
        << "screen " << screen << " was not swiped from in both directions";
    EXPECT_TRUE(played.contains(screen)) << "the clips of screen " << screen << " never played";
  }
}

}  // namespace
