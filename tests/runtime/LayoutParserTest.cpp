#include <gtest/gtest.h>

#include "runtime/model/LayoutParser.h"

namespace {

constexpr const char* kHead = "stage 100 100 24\nroot Root\n";

struct BrokenLayout {
  const char* name;
  std::string body;  // follows the stage and root lines
  int line;
  // A fragment that the message must contain, not the whole message.
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case by name instead of
// dumping the struct's bytes.
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.name; }

class LayoutParserTest : public ::testing::TestWithParam<BrokenLayout> {};

TEST_P(LayoutParserTest, RefusesWithFileLineAndWhatIsWrong) {
  const auto& c = GetParam();
  rt::LayoutParseOptions options;
  options.fileName = "test.layout";
  // Just one picture counts as present, so "gone.svg" is refused.
  options.pictureExists = [](std::string_view name) { return name == "known.svg"; };
  try {
    rt::parseLayout(std::string(kHead) + c.body, options);
    // FAIL() records the failure and returns; it does not throw, so the handler below can't
    // mistake it for a refusal.
    FAIL() << c.name << " was accepted";
  } catch (const rt::LayoutError& error) {
    EXPECT_EQ(error.line(), c.line) << error.what();
    EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // for example for "test.layout:4: ".
    EXPECT_EQ(std::string(error.what()).rfind("test.layout:" + std::to_string(c.line) + ": ", 0),
              0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LayoutParserTest,
    ::testing::Values(
        BrokenLayout{"unknown_class", "clip Root 2\n  place 1 a Nowhere 0 0\nend\n", 4,
                     "unknown class \"Nowhere\""},
        BrokenLayout{"label_off_the_clip", "clip Root 2\n  label main 3\nend\n", 4,
                     "past the last frame 2"},
        BrokenLayout{"label_twice", "clip Root 2\n  label a 1\n  label a 2\nend\n", 5,
                     "declared twice"},
        BrokenLayout{"missing_picture", "clip Root 1\n  picture 1 gone.svg 0 0 1 1\nend\n", 4,
                     "no picture \"gone.svg\""},
        BrokenLayout{"unclosed", "clip Root 1\n", 3, "not closed"},
        BrokenLayout{"bad_number", "clip Root x\nend\n", 3, "whole number"},
        BrokenLayout{"backward_run", "clip Root 5\n  place 4-2 a Root 0 0\nend\n", 4,
                     "not a run of frames"},
        BrokenLayout{"unknown_statement", "clip Root 1\n  sparkle 1\nend\n", 4, "does not belong"},
        BrokenLayout{"button_without_hit", "clip Root 1\nend\nbutton B\nend\n", 6, "no hit area"},
        BrokenLayout{"same_name_twice",
                     "clip Root 3\n  place 1-2 a C 0 0\n  place 2-3 a C 0 0\nend\nclip C 1\nend\n",
                     5, "placed twice"},
        BrokenLayout{"unknown_motion",
                     "clip Root 1\n  place 1 a C 0 0 motion m\nend\nclip C 1\nend\n", 4,
                     "unknown motion"},
        BrokenLayout{"section_without_label", "section a 2-3 A\nclip Root 4\nend\n", 3,
                     "no label \"a\""},
        BrokenLayout{"section_off_its_label", "clip Root 4\n  label a 2\nend\nsection a 3-4 A\n", 6,
                     "begin on its label's frame 2"},
        BrokenLayout{"sections_overlapping",
                     "clip Root 5\n  label a 2\n  label b 3\nend\nsection a 2-3 A\n"
                     "section b 3-5 B\n",
                     8, "without overlapping"},
        BrokenLayout{"unlabelled_section_overlapping",
                     "clip Root 5\n  label a 2\nend\nsection a 2-3 A\nsection - 3-5 B\n", 7,
                     "section \"B\" must follow section \"A\" without overlapping"},
        BrokenLayout{"section_without_title", "clip Root 4\n  label a 2\nend\nsection a 2-3\n", 6,
                     "section LABEL|- FIRST-LAST TITLE"},
        BrokenLayout{"return_to_no_label", "clip Root 4\nend\nreturn 3 main\n", 5,
                     "no label \"main\""},
        BrokenLayout{"return_without_label", "clip Root 4\n  label main 2\nend\nreturn 5\n", 6,
                     "return FRAMES LABEL"},
        BrokenLayout{"return_off_the_root", "clip Root 4\n  label main 2\nend\nreturn 4-5 main\n",
                     6, "return screen 5 lies past the last frame 4"},
        BrokenLayout{"return_inside_a_section",
                     "clip Root 4\n  label main 2\n  label a 3\nend\nsection a 3-4 A\n"
                     "return 4 main\n",
                     8, "lies inside section \"a\""},
        BrokenLayout{"return_to_itself", "clip Root 4\n  label main 2\nend\nreturn 2 main\n", 6,
                     "returns to itself"},
        BrokenLayout{"return_screen_twice",
                     "clip Root 4\n  label main 2\nend\nreturn 3-4 main\nreturn 4 main\n", 7,
                     "frame 4 is a return screen twice"},
        BrokenLayout{"section_mark_short_of_digits", "sectionmark digits ۰۱۲۳\nclip Root 1\nend\n",
                     3, "the ten digits"},
        BrokenLayout{"section_mark_of_unknown_kind", "sectionmark colour gold\nclip Root 1\nend\n",
                     3, "font, digits, text or single"},
        BrokenLayout{"section_mark_text_without_font",
                     "clip Root 1\nend\nsectionmark text {title} {n}\n", 5,
                     "needs \"sectionmark font FAMILY\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(LayoutParser, ReadsReturnScreens) {
  const auto layout = rt::parseLayout(std::string(kHead) +
                                      "clip Root 6\n  label main 2\nend\n"
                                      "return 3 main\nreturn 5-6 main\n");
  for (int frame = 1; frame <= 6; ++frame) {
    const rt::ReturnScreen* screen = layout.returnAt(frame);
    // "3" gives a single screen and "5-6" a run with both ends included, so frames 1, 2 and 4 must
    // yield null.
    EXPECT_EQ(screen != nullptr, frame == 3 || frame >= 5) << frame;
    if (screen) {
      EXPECT_EQ(screen->label, "main");
    }
  }
}

TEST(LayoutParser, ReadsSectionsWithAndWithoutALabel) {
  const auto layout = rt::parseLayout(std::string(kHead) +
                                      "clip Root 6\n  label a 2\nend\n"
                                      "section a 2-3 First part\nsection - 4-5 Last words\n");
  ASSERT_EQ(layout.sections.size(), 2u);
  EXPECT_EQ(layout.sections[0].label, "a");
  EXPECT_EQ(layout.sections[0].title, "First part");
  EXPECT_EQ(layout.sections[1].label, "");
  EXPECT_EQ(layout.sections[1].title, "Last words");
  EXPECT_EQ(layout.sectionAt(5), &layout.sections[1]);
  EXPECT_EQ(layout.sectionAt(6), nullptr);
}

TEST(LayoutParser, ReadsKindsPlacementsAndMotions) {
  const auto layout =
      rt::parseLayout(std::string(kHead) +
                      "motion in\n  key 1 -10 0 1 0\n  key 5 0 0 1 1\nend\n"
                      "clip Root 4\n  label main 2\n  picture 1-4 known.svg 0 0 10 10\n"
                      "  place 2-3 child C 5 6 scale 2 motion in\nend\nclip C 1\nend\n");
  const auto* root = layout.find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->frameCount, 4);
  EXPECT_EQ(root->labelFrame("main"), 2);
  // ASSERT stops the test here on a wrong count, before placements[0] is read.
  ASSERT_EQ(root->placements.size(), 1u);
  EXPECT_EQ(root->placements[0].frames.first, 2);
  EXPECT_EQ(root->placements[0].scale, 2);
  ASSERT_NE(root->placements[0].motion, nullptr);
  EXPECT_EQ(root->placements[0].motion->at(1).x, -10);
  // Frame 9 lies past the last key, 5, whose alpha of 1 is held; key 1 has alpha 0, so falling
  // back to the start would show.
  EXPECT_EQ(root->placements[0].motion->at(9).alpha, 1);
  // The picture and the placement count as items; the label does not.
  EXPECT_EQ(root->items.size(), 2u);
}

TEST(LayoutParser, RefusesALayoutWithoutAStage) {
  try {
    rt::parseLayout("root Root\nclip Root 1\nend\n");
    FAIL() << "a layout without a stage was accepted";
  } catch (const rt::LayoutError& error) {
    EXPECT_EQ(error.line(), 1);
    EXPECT_NE(std::string(error.what()).find("no \"stage WIDTH HEIGHT FPS\""), std::string::npos)
        << error.what();
  }
}

}  // namespace
