// The narration file against what the guide shows: a missing, stale or stray narration is named
// with file and line, and the place labels are made from numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build/NarrationSources.h"
#include "runtime/model/LayoutError.h"

namespace {

struct CheckCase {
  const char* name;
  std::vector<guide::Narration> narrations;
  const char* expected;  // a part of the one problem, or "" for none
};

class NarrationCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(NarrationCheck, NamesWhatIsWrongWithFileAndLine) {
  const std::vector<guide::SpeakingItem> items{
      {"__id1_", "زائر گرامی، خوش آمدید.", "src/content/catalogue.txt:6"},
      {"main-help", "", ""},
  };
  const auto& param = GetParam();
  const auto problems = guide::checkNarrations(items, param.narrations, "narration.txt");
  if (std::string(param.expected).empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(param.expected), std::string::npos) << problems[0];
}

const std::string kFresh = guide::fingerprintOf("زائر گرامی، خوش آمدید.");

INSTANTIATE_TEST_SUITE_P(
    Cases, NarrationCheck,
    ::testing::Values(
        CheckCase{"Fresh",
                  {{"__id1_", kFresh, "زائر گرامی، خوش آمدید", 3}, {"main-help", "-", "…", 5}},
                  ""},
        CheckCase{
            "Missing",
            {{"main-help", "-", "…", 5}},
            "narration.txt:1: __id1_ (src/content/catalogue.txt:6) speaks but has no narration"},
        CheckCase{"Stale",
                  {{"__id1_", "0badf00d", "زائر گرامی", 3}, {"main-help", "-", "…", 5}},
                  "narration.txt:3: the narration of __id1_ was written for another shown text"},
        CheckCase{
            "Stray",
            {{"__id1_", kFresh, "…", 3}, {"main-help", "-", "…", 5}, {"__id99_", "-", "…", 7}},
            "narration.txt:7: __id99_ is nothing the guide shows or says"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(NarrationCheck, SaysHowToRefreshAStaleOne) {
  const auto problems = guide::checkNarrations({{"__id1_", "new words", "catalogue.txt:6"}},
                                               {{"__id1_", "0badf00d", "old words", 3}}, "n.txt");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("scripts/draft-narration.py"), std::string::npos) << problems[0];
}

TEST(NarrationFile, RefusesMalformedEntriesAtTheirLine) {
  const std::vector<std::pair<std::string, int>> cases{
      {"# words\nnarration __id1_\nزائر\n", 2},
      {"narration __id1_ 12345678\n\nnarration __id2_ 1\nx\n", 2},
      {"narration __id1_ 12345678\nزائر\nnarration __id1_ 12345678\nزائر\n", 3},
      {"narration __id1_ 12345678", 1},
  };
  for (const auto& [text, line] : cases) {
    try {
      guide::readNarrations(text, "narration.txt");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const rt::LayoutError& error) {
      EXPECT_EQ(std::string(error.what()).rfind("narration.txt:" + std::to_string(line) + ":", 0),
                0u)
          << error.what();
    }
  }
}

TEST(NarrationFile, ReadsEachEntrysWordsFromTheNextLine) {
  const auto narrations =
      guide::readNarrations("# a comment\n\nnarration a 1234abcd\nیک دو\nnarration b -\nسه\n", "f");
  ASSERT_EQ(narrations.size(), 2u);
  EXPECT_EQ(narrations[0].name, "a");
  EXPECT_EQ(narrations[0].fingerprint, "1234abcd");
  EXPECT_EQ(narrations[0].text, "یک دو");
  EXPECT_EQ(narrations[0].line, 3);
  EXPECT_EQ(narrations[1].text, "سه");
}

TEST(ShownText, IsTheRunsOfEachParagraphOneALine) {
  const std::string markup =
      "<RichText><TextFlow xmlns=\"urn:x\"><p><span>فاصله </span><span>80</span><span> "
      "کیلومتر</span>"
      "</p><p><span>دوم</span></p><p><span></span></p></TextFlow></RichText>";
  EXPECT_EQ(guide::shownText(markup), "فاصله 80 کیلومتر\nدوم\n");
}

TEST(PersianNumbers, AreWordsAsAPersonSaysThem) {
  const std::vector<std::tuple<int, std::string, std::string>> cases{
      {1, "یک", "یکم"},
      {2, "دو", "دوم"},
      {3, "سه", "سوم"},
      {5, "پنج", "پنجم"},
      {13, "سیزده", "سیزدهم"},
      {23, "بیست و سه", "بیست و سوم"},
      {27, "بیست و هفت", "بیست و هفتم"},
      {30, "سی", "سی‌ام"},
      {44, "چهل و چهار", "چهل و چهارم"},
      {100, "صد", "صدم"},
      {126, "صد و بیست و شش", "صد و بیست و ششم"},
  };
  for (const auto& [n, cardinal, ordinal] : cases) {
    EXPECT_EQ(guide::persianCardinal(n), cardinal) << n;
    EXPECT_EQ(guide::persianOrdinal(n), ordinal) << n;
  }
}

TEST(PlaceNarrations, SayTheSectionsWordsAndThePlaceInIt) {
  rt::Layout layout;
  layout.sections.push_back({"rah", {3, 29}, "راه زیارت", 9});
  layout.sections.push_back({"hazrattiral", {128, 128}, "زندگی آن بزرگوار", 13});
  const std::vector<guide::Narration> narrations{{"section-rah", "x", "راه زیارت", 1}};
  const auto places = guide::placeNarrations(layout, narrations);
  EXPECT_EQ(places.at("place-rah-5"), "راه زیارت، پنجم از بیست و هفت");
  EXPECT_EQ(places.at("place-rah-27"), "راه زیارت، بیست و هفتم از بیست و هفت");
  EXPECT_EQ(places.at("place-hazrattiral-1"), "زندگی آن بزرگوار");
  EXPECT_EQ(places.size(), 28u);
}

}  // namespace
