// Broken build inputs: each is refused with the file, the line and what is wrong. Every message is
// printed, as the build would say it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "buildinput/BuildInputFixture.h"
#include "content/Catalogue.h"

namespace {

using buildinput::Refusal;

// One fault put into the real layout file. Places are given as the text of a line and not as a
// number, so edits elsewhere in the layout do not upset the expected positions.
struct BrokenLayout {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* line;         // a line of layout/guide.layout
  std::string replacement;  // what stands there instead; empty takes the line out
  const char* reportedAt;   // the line of the broken source the fault is reported at
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its output;
// without it, it would dump the bytes of the struct.
void PrintTo(const BrokenLayout& c, std::ostream* os) { *os << c.name; }

// The table's cases run in the suite Faults/BrokenLayoutTest. The plain TEST that uses the same
// name therefore forms a separate suite and needs no parameter.
class BrokenLayoutTest : public ::testing::TestWithParam<BrokenLayout> {};

// The baseline for the table: if the unbroken layout were refused, a case could fail or pass
// because of a fault it did not plant.
TEST(BrokenLayoutTest, TheBuildsOwnLayoutPasses) {
  const auto refusal = buildinput::layoutRefusal(buildinput::sourceFile("layout/guide.layout"));
  EXPECT_FALSE(refusal) << refusal->said();
}

TEST_P(BrokenLayoutTest, IsRefusedWithFileLineAndWhatIsWrong) {
  const auto& c = GetParam();
  // The last argument tells withLine to drop the line altogether; otherwise an empty replacement
  // could not be told from a blank line put in its place.
  const std::string broken = buildinput::withLine(buildinput::sourceFile("layout/guide.layout"),
                                                  c.line, c.replacement, c.replacement.empty());
  const auto refusal = buildinput::layoutRefusal(broken);
  // Has to be an ASSERT, since the lines after it dereference the refusal.
  ASSERT_TRUE(refusal) << c.name << " was accepted";
  std::cout << c.name << ": " << refusal->said() << "\n";
  EXPECT_EQ(refusal->file, "layout/guide.layout");
  // The line is looked up in the broken text, not in the source, because a fault may add or remove
  // lines. In child_that_does_not_belong the clip line stays and the "hit" line follows it, so the
  // fault is expected one line below the clip.
  EXPECT_EQ(refusal->line, buildinput::lineOf(broken, c.reportedAt)) << refusal->said();
  EXPECT_NE(refusal->message.find(c.message), std::string::npos) << refusal->said();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLayoutTest,
    ::testing::Values(
        BrokenLayout{"unknown_class", "  place 2 btnexit ExitButton 40 40",
                     "  place 2 btnexit ExitButtn 40 40", "  place 2 btnexit ExitButtn 40 40",
                     "unknown class \"ExitButtn\""},
        BrokenLayout{"child_that_does_not_belong", "clip zek_40 1",
                     "clip zek_40 1\n  hit 0 0 11 11", "  hit 0 0 11 11",
                     "\"hit\" does not belong in a clip"},
        BrokenLayout{"label_off_the_sequence", "  label main 2", "  label main 140",
                     "  label main 140", "frames \"140\" lie past the last frame 131"},
        BrokenLayout{"section_label_on_a_return_screen", "  label dar 130", "  label dar 127",
                     "  label dar 127", "label \"dar\" must name a content screen"},
        BrokenLayout{"content_screen_without_the_home_control",
                     "  place 130 home HomeButton 960 706", "", "clip MainSequence 131",
                     "MainSequence places no \"home\" on its frame 130"},
        BrokenLayout{"home_control_beside_its_slot", "  place 130 home HomeButton 960 706",
                     "  place 130 home HomeButton 900 706", "  place 130 home HomeButton 900 706",
                     "the home control's hit area must be the control band's home slot"},
        BrokenLayout{"screen_that_leads_nowhere", "return 129 main", "", "clip MainSequence 131",
                     "screen 128 belongs to no section, has no label and is no return screen"},
        BrokenLayout{"text_on_a_screen_no_reader_reaches",
                     "  place 126 - mviintermm_250 425.65 196",
                     "  place 126 - mviintermm_250 425.65 196\n  place 128 - mvimatn8_77 591.5 196",
                     "  place 128 - mvimatn8_77 591.5 196",
                     "screen 128 places mvimatn8_77, but no label names the screen"},
        BrokenLayout{"return_screen_to_a_section", "return 127 main", "return 127 rah",
                     "return 127 rah", "hands the reader back to \"main\""},
        BrokenLayout{"missing_cover_button", "  place 1 feh1 CoverButton 500 660", "",
                     "clip MainSequence 131", "MainSequence places no \"feh1\" on its frame 1"},
        BrokenLayout{"missing_menu_button",
                     "  place 1-11 button_tal MenuButtonHill 660 340 motion menu_in_right", "",
                     "clip mvifeh_16 11", "mvifeh_16 places no \"button_tal\" on its frame 11"},
        BrokenLayout{"overlay_of_the_wrong_kind", "  place 2 zek zek_40 320 210",
                     "  place 2 zek ExitButton 320 210", "  place 2 zek ExitButton 320 210",
                     "\"zek\" must be a clip"},
        BrokenLayout{"stage_larger_than_any_screen", "stage 1280 800 24", "stage 100000 100000 24",
                     "stage 100000 100000 24", "larger than any screen shows"},
        BrokenLayout{"frame_rate_faster_than_any_screen", "stage 1280 800 24",
                     "stage 1280 800 1000000", "stage 1280 800 1000000",
                     "faster than any screen shows"},
        // A clip that places itself would build itself without end when shown.
        BrokenLayout{"clip_that_places_itself", "clip ExitOverlayCancel 1",
                     "clip ExitOverlayCancel 1\n  place 1 - ExitOverlayCancel 0 0",
                     "  place 1 - ExitOverlayCancel 0 0", "ExitOverlayCancel"}),
    [](const auto& p) { return std::string(p.param.name); });

// Unlike the layout cases, this one carries a whole catalogue of its own, so the expected line can
// be a fixed number.
struct BrokenCatalogue {
  const char* name;
  std::string text;
  int line;
  const char* message;
};

void PrintTo(const BrokenCatalogue& c, std::ostream* os) { *os << c.name; }

// A one-clip catalogue: its clip line is line 2, its block line 3, its markup line 4.
std::string catalogue(std::string_view clip, std::string_view block, std::string_view markup) {
  return "# section rah\n" + std::string(clip) + "\n" + std::string(block) + "\n" +
         std::string(markup) + "\n";
}

// Replaces the first occurrence only. The text to replace must stand in the good markup exactly as
// written, spaces and quotes included, or std::string::replace throws std::out_of_range.
std::string markupWith(std::string_view from, std::string_view to) {
  std::string text(buildinput::goodMarkup());
  text.replace(text.find(from), from.size(), to);
  return text;
}

std::string goodCatalogueWithMarkup(std::string_view markup) {
  return catalogue("clip mvisoak_1 one-phase 15 Font_5", "block __id1_ 8 15 500 100", markup);
}

class BrokenCatalogueTest : public ::testing::TestWithParam<BrokenCatalogue> {};

// Proves that the clip and block lines shared by the cases are accepted with good markup, so that
// each refusal below comes from the one thing its case changes.
TEST(BrokenCatalogueTest, TheSmallCatalogueItselfPasses) {
  const auto refusal =
      buildinput::catalogueRefusal(goodCatalogueWithMarkup(buildinput::goodMarkup()));
  EXPECT_FALSE(refusal) << refusal->said();
}

TEST_P(BrokenCatalogueTest, IsRefusedWithFileLineAndWhatIsWrong) {
  const auto& c = GetParam();
  const auto refusal = buildinput::catalogueRefusal(c.text);
  // Stops a case whose fault went unnoticed before the missing refusal is dereferenced.
  ASSERT_TRUE(refusal) << c.name << " was accepted";
  std::cout << c.name << ": " << refusal->said() << "\n";
  EXPECT_EQ(refusal->file, "src/content/catalogue.txt");
  EXPECT_EQ(refusal->line, c.line) << refusal->said();
  EXPECT_NE(refusal->message.find(c.message), std::string::npos) << refusal->said();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogueTest,
    ::testing::Values(
        BrokenCatalogue{"malformed_markup",
                        goodCatalogueWithMarkup(markupWith("</RichText>", "</RichTxt>")), 4,
                        "__id1_: "},
        BrokenCatalogue{
            "key_out_of_order",
            goodCatalogueWithMarkup(markupWith(R"(color="#ffffff" fontFamily="Guide Arabic")",
                                               R"(fontFamily="Guide Arabic" color="#ffffff")")),
            4, "__id1_: paragraph 1, run 1: "},
        BrokenCatalogue{
            "value_out_of_form",
            goodCatalogueWithMarkup(markupWith(R"(fontSize="45")", R"(fontSize="45px")")), 4,
            "fontSize"},
        BrokenCatalogue{"clip_line_too_short",
                        catalogue("clip mvisoak_1 one-phase", "block __id1_ 8 15 500 100",
                                  buildinput::goodMarkup()),
                        2, "expected \"clip CLASS KIND HOLD FONTS...\""},
        BrokenCatalogue{"unknown_kind",
                        catalogue("clip mvisoak_1 three-phase 15 Font_5",
                                  "block __id1_ 8 15 500 100", buildinput::goodMarkup()),
                        2, "a kind is one-phase, two-phase or static"},
        BrokenCatalogue{"frames_backwards",
                        catalogue("clip mvisoak_1 one-phase 15 Font_5", "block __id1_ 15 8 500 100",
                                  buildinput::goodMarkup()),
                        3, "are not a range counted from 1"},
        BrokenCatalogue{"box_not_positive",
                        catalogue("clip mvisoak_1 one-phase 15 Font_5", "block __id1_ 8 15 -5 100",
                                  buildinput::goodMarkup()),
                        3, "a box size must be a positive number"},
        BrokenCatalogue{"font_that_is_no_class_of_the_guide",
                        catalogue("clip mvisoak_1 one-phase 15 Font_5 Font_9",
                                  "block __id1_ 8 15 500 100", buildinput::goodMarkup()),
                        2, "\"Font_9\" is no font class of the guide (Font_5, Font_6)"},
        BrokenCatalogue{"block_past_the_hold_frame",
                        catalogue("clip mvisoak_1 one-phase 15 Font_5", "block __id1_ 8 16 500 100",
                                  buildinput::goodMarkup()),
                        3, "run past frame 15, where mvisoak_1 holds"},
        BrokenCatalogue{"static_block_past_frame_one",
                        catalogue("clip mvisoak_1 static - Font_5", "block __id1_ 1 2 500 100",
                                  buildinput::goodMarkup()),
                        3, "run past frame 1, the only frame of the static mvisoak_1"},
        BrokenCatalogue{
            "block_named_twice_in_a_clip",
            catalogue("clip mvisoak_1 two-phase 15 Font_5", "block __id1_ 8 14 500 100",
                      std::string(buildinput::goodMarkup()) + "\nblock __id1_ 15 15 500 100\n" +
                          std::string(buildinput::goodMarkup())),
            5, "block __id1_ is named twice in mvisoak_1"},
        BrokenCatalogue{
            "font_size_the_guide_does_not_lay_out",
            goodCatalogueWithMarkup(markupWith(R"(fontSize="45")", R"(fontSize="500")")), 4,
            "attribute \"fontSize\" is \"500\", not a size the guide lays out (8 to 160 pixels)"},
        BrokenCatalogue{"block_without_markup",
                        catalogue("clip mvisoak_1 one-phase 15 Font_5", "block __id1_ 8 15 500 100",
                                  "clip mvisoak_2 static - Font_5"),
                        3, "the block has no markup line after it"}),
    [](const auto& p) { return std::string(p.param.name); });

// One fault in the real about texts. A case with a null replacement must also set atLastLine,
// because the line lookup in the test has no text to search for then.
struct BrokenAbout {
  const char* name;
  const char* line;         // a line of src/content/about.txt
  const char* replacement;  // what stands there instead; null takes it and its markup line out
  bool atLastLine;          // the fault is said at the file's last line, not at the broken one
  const char* message;
};

void PrintTo(const BrokenAbout& c, std::ostream* os) { *os << c.name; }

// `text` without the line `line` and the markup line after it.
std::string withoutBlock(const std::string& text, std::string_view line) {
  // The appended newline keeps a longer line that merely begins with the same text from matching.
  const auto start = text.find(std::string(line) + "\n");
  // An EXPECT, since a fatal ASSERT can only stand in a function that returns void.
  EXPECT_NE(start, std::string::npos) << line;
  // The inner search finds the end of the block line, the outer one the end of the markup line
  // after it. For "A\nM\nB\n" and the line "A" these are positions 1 and 3, and "B\n" is what
  // remains.
  const auto markupEnd = text.find('\n', text.find('\n', start) + 1);
  return text.substr(0, start) + text.substr(markupEnd + 1);
}

class BrokenAboutTest : public ::testing::TestWithParam<BrokenAbout> {};

// As with the layout, the real texts must pass first, or the refusals below would not show that
// the planted fault caused them.
TEST(BrokenAboutTest, TheBuildsOwnAboutTextsPass) {
  const auto refusal = buildinput::aboutRefusal(buildinput::sourceFile("src/content/about.txt"));
  EXPECT_FALSE(refusal) << refusal->said();
}

TEST_P(BrokenAboutTest, IsRefusedWithFileLineAndWhatIsWrong) {
  const auto& c = GetParam();
  const std::string source = buildinput::sourceFile("src/content/about.txt");
  // A null pointer, not an empty string, selects removal here, and it takes two lines out: a block
  // line left without its markup, or markup without its block, would be a different fault.
  const std::string broken = c.replacement ? buildinput::withLine(source, c.line, c.replacement)
                                           : withoutBlock(source, c.line);
  const auto refusal = buildinput::aboutRefusal(broken);
  ASSERT_TRUE(refusal) << c.name << " was accepted";
  std::cout << c.name << ": " << refusal->said() << "\n";
  EXPECT_EQ(refusal->file, "src/content/about.txt");
  // Counting newlines gives the number of the last line when the text ends in one: "a\nb\n" has
  // two newlines and its last line is 2.
  const int lastLine = static_cast<int>(std::count(broken.begin(), broken.end(), '\n'));
  // A missing block is noticed only once the whole file has been read, hence the last line. The
  // conditional also keeps lineOf from being called with a null replacement.
  EXPECT_EQ(refusal->line, c.atLastLine ? lastLine : buildinput::lineOf(broken, c.replacement))
      << refusal->said();
  EXPECT_NE(refusal->message.find(c.message), std::string::npos) << refusal->said();
}

// The first case renames a block; it expects the complaint about the unknown name at the renamed
// line, not the one about the name that is now absent. The second removes a block and its markup
// and expects the absent name to be reported.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenAboutTest,
    ::testing::Values(BrokenAbout{"block_that_no_class_shows", "block fka 230.1 62",
                                  "block fkb 230.1 62", false,
                                  "block fkb is shown by no class of the about section"},
                      BrokenAbout{"block_that_a_class_looks_up_is_missing",
                                  "block textField_5 351.9 59", nullptr, true,
                                  "no block textField_5, which the about section shows"}),
    [](const auto& p) { return std::string(p.param.name); });

// A line with no word on it (tabs, an indented comment, carriage returns as an editor that mixes
// line endings leaves behind) is skipped or refused at its line, never read past. Each runs in a
// child process, so that a crash fails this test alone.
TEST(BrokenCatalogueTest, LineWithoutWordsIsSkippedOrRefused) {
  for (const char* line : {"\t", "  # an indented comment", "\r \r"}) {
    EXPECT_EXIT(
        {
          const auto refusal = buildinput::catalogueRefusal(
              goodCatalogueWithMarkup(buildinput::goodMarkup()) + line + "\n");
          if (refusal) std::cerr << refusal->said() << "\n";
          std::exit(!refusal || refusal->line == 5 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "a catalogue line \"" << line << "\"";
  }
}

// The real build step: pg-check on a copy of the build's data with one fault fails with status 1
// and says where on standard error.
TEST(PgCheckTool, RefusesABrokenCopyWithStatusOneAndFileLine) {
  namespace fs = std::filesystem;
  // Goes up two levels from the replay tool to reach its sibling: /b/x/replay leads to /b and from
  // there to /b/tools/pg-check.
  const fs::path tool = fs::path(PG_REPLAY_TOOL).parent_path().parent_path() / "tools" / "pg-check";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  // The process id keeps test processes that run at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("pg-check-broken-" + std::to_string(getpid()));
  fs::create_directories(dir / "layout");
  fs::create_directories(dir / "content");
  // The same fault as label_off_the_sequence, this time taken through the command line tool.
  const std::string layout = buildinput::withLine(buildinput::sourceFile("layout/guide.layout"),
                                                  "  label main 2", "  label main 140");
  // The stream is a temporary that closes at the end of the statement, so the file is completely
  // written before the tool starts. The same holds for the two files below.
  std::ofstream(dir / "layout" / "guide.layout") << layout;
  std::ofstream(dir / "content" / "catalogue.txt")
      << buildinput::sourceFile("src/content/catalogue.txt");
  std::ofstream(dir / "content" / "about.txt") << buildinput::sourceFile("src/content/about.txt");
  // Neither file exists yet. The shell creates the error file, while the stamp must still be
  // absent at the end.
  const fs::path stamp = dir / "checked.stamp", errors = dir / "errors.txt";
  // The order is layout, pictures, catalogue, about texts, stamp. The pictures are read from the
  // source tree since the fault does not concern them. The quotes keep a path with spaces in one
  // argument, and standard error goes to a file because std::system hands back nothing but a
  // status.
  const std::string command = "'" + tool.string() + "' '" + (dir / "layout/guide.layout").string() +
                              "' '" + std::string(PG_SOURCE_DIR) + "/layout/pictures' '" +
                              (dir / "content/catalogue.txt").string() + "' '" +
                              (dir / "content/about.txt").string() + "' '" + stamp.string() +
                              "' 2> '" + errors.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errors);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of reading the file.
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::cout << "pg-check: " << said;
  // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after
  // WIFEXITED has confirmed a normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  // The tool gets an absolute path in the temporary directory, yet its message is expected to name
  // the layout by its path within the project.
  const std::string where =
      "layout/guide.layout:" + std::to_string(buildinput::lineOf(layout, "  label main 140")) +
      ": ";
  // Searching backwards from position 0 can match only at the very start, so no other output may
  // come before the place of the fault.
  EXPECT_EQ(said.rfind(where, 0), 0u) << said;
  EXPECT_NE(said.find("lie past the last frame 131"), std::string::npos) << said;
  // A stamp left after a refusal would mark the broken data as checked.
  EXPECT_FALSE(fs::exists(stamp));
  fs::remove_all(dir);
}

}  // namespace
