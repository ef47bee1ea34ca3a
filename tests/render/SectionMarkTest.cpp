// Where the reader stands: every screen of a section shows its place in the section on a line
// along the bottom edge and in a label with the section's title; other screens show neither, and
// the mark takes no tap.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RenderTestSupport.h"
#include "runtime/clip/Clip.h"
#include "runtime/input/HitTest.h"
#include "runtime/markup/Document.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/stage/SectionMarks.h"

namespace {

using rendersupport::recorded;

struct Screen {
  int frame;
  std::optional<std::string> label;  // the words of the label, or none for no mark
  double share = 0;                  // how much of the line is filled
};

// The words a label shows, from its markup, without the spaces and marks that pad it.
std::string wordsOf(const rt::text::BlockRegistration& block) {
  std::string words = block.markup->root().child("TextFlow").child("p").child("span").text().get();
  for (const std::string_view pad : {"\u200f", "\u00a0"}) {
    while (words.starts_with(pad)) words.erase(0, pad.size());
    while (words.ends_with(pad)) words.erase(words.size() - pad.size());
  }
  return words;
}

TEST(SectionMark, ShowsThePlaceInTheSectionOnItsScreensOnly) {
  replay::Replayer replayer;
  // Any text screen registers the guide's fonts; the label waits for them.
  rendersupport::runScript(replayer, "tap feh1\ntick 12\ntap mvifeh_16/button_2\nswipe -1\ntick 2");
  rt::Stage& stage = replayer.guide().stage();
  const Screen screens[] = {
      {1, std::nullopt},
      {2, std::nullopt},
      {3, "راه زیارت — ۱ از ۲۷", 1.0 / 27},
      {29, "راه زیارت — ۲۷ از ۲۷", 1},
      {30, "حرم امام\u00a0(ع) — ۱ از ۲۷", 1.0 / 27},
      {70, "تل — ۱۴ از ۲۶", 14.0 / 26},
      {103, "مرقد — ۲۱ از ۲۱", 1},
      {104, "زندگی‌نامه — ۱ از ۲۰", 1.0 / 20},
      {126, "وداع — ۳ از ۳", 1},             // a section that no menu button opens
      {130, std::nullopt},                   // the about screen
      {3, "راه زیارت — ۱ از ۲۷", 1.0 / 27},  // a label made again
  };
  for (const Screen& screen : screens) {
    SCOPED_TRACE(screen.frame);
    stage.root()->goToFrameAndHold(screen.frame);
    ASSERT_EQ(stage.root()->currentFrame(), screen.frame);
    const auto mark = stage.sectionMarks().at(screen.frame);
    int rects = 0;
    for (const std::string& line : recorded(stage)) rects += line.starts_with("rect ");
    if (!screen.label) {
      EXPECT_FALSE(mark.has_value());
      EXPECT_EQ(rects, 0);
      continue;
    }
    ASSERT_TRUE(mark.has_value());
    ASSERT_NE(mark->label, nullptr);
    EXPECT_EQ(wordsOf(*mark->label), *screen.label);
    EXPECT_DOUBLE_EQ(double(mark->place) / mark->count, screen.share);
    EXPECT_EQ(rects, 3);  // the line's track, its filled part and the label's plate
    // The label lies over the screen but is nothing a tap can reach.
    const rt::Rect box = mark->label->box;
    const rt::Point centre{box.x + box.width - 60, box.y + box.height / 2};
    EXPECT_EQ(rt::hitTest(*stage.root(), centre).object, nullptr);
  }
}

TEST(SectionMark, ASectionOfOneScreenHasNoCount) {
  replay::Replayer replayer;  // registers the guide's fonts with its first text screen
  rendersupport::runScript(replayer, "tap feh1\ntick 12\ntap mvifeh_16/button_2\nswipe -1\ntick 2");
  const rt::Layout layout = rt::parseLayout(
      "stage 1280 800 24\nroot Root\nclip Root 4\n  label a 2\nend\n"
      "section a 2 یک صفحه\nsection - 3-4 دو صفحه\nsectionmark font Guide Arabic\n"
      "sectionmark digits ۰۱۲۳۴۵۶۷۸۹\nsectionmark text {title} — {n} از {count}\n");
  const rt::SectionMarks marks(layout);
  for (const auto& [frame, words] : {std::pair{2, "یک صفحه"}, std::pair{4, "دو صفحه — ۲ از ۲"}}) {
    const auto mark = marks.at(frame);
    ASSERT_TRUE(mark && mark->label) << frame;
    EXPECT_EQ(wordsOf(*mark->label), words);
  }
}

TEST(SectionMark, TheLineFillsFromTheRightAndMovesWithTheDraggedScreen) {
  replay::Replayer replayer;
  rendersupport::runScript(replayer,
                           "tap feh1\ntick 12\ntap mvifeh_16/button_tal\nswipe -1\nswipe -1\n"
                           "press 1 900,400\nmove 1 880,400\nmove 1 700,400");
  // Screen 59, the tal's third of 26, dragged 200 to the left, its neighbour the fourth.
  std::vector<std::string> rects;
  for (const std::string& line : recorded(replayer.guide().stage())) {
    if (line.starts_with("rect ")) rects.push_back(line.substr(0, line.find(" #")));
  }
  const std::vector<std::string> expected{
      // the neighbour, fourth of 26, and its label's plate
      "rect 1080,797 1280x3", "rect 2163.08,797 196.923x3", "rect 2112,716 224x40",
      // the screen, third of 26
      "rect -200,797 1280x3", "rect 932.308,797 147.692x3", "rect 832,716 224x40"};
  EXPECT_EQ(rects, expected);
}

}  // namespace
