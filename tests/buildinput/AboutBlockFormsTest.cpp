// The about section's blocks keep the paragraphs, runs and characters fixed for them, the caption
// its words and the organisation its one name; each fault names the file, the line and the block.
#include <gtest/gtest.h>

#include <string>

#include "build/AboutBlockForms.h"
#include "buildinput/BuildInputFixture.h"
#include "content/Catalogue.h"

namespace {

constexpr const char* kFile = "src/content/about.txt";

std::vector<std::string> faultsOf(const std::string& text) {
  return guide::checkAboutBlockForms(guide::readAboutTexts(text, kFile), kFile);
}

TEST(AboutBlockForms, TheBuildsOwnAboutTextsHaveTheirForm) {
  const auto faults = faultsOf(buildinput::sourceFile(kFile));
  EXPECT_TRUE(faults.empty()) << faults.front();
}

struct MisshapenBlock {
  const char* name;
  const char* text;         // a piece of about.txt
  const char* replacement;  // what stands there instead
  const char* blockLine;    // the block's line; the fault is reported at its markup, the next
  const char* message;
};

void PrintTo(const MisshapenBlock& c, std::ostream* os) { *os << c.name; }

class AboutBlockFormsFault : public ::testing::TestWithParam<MisshapenBlock> {};

TEST_P(AboutBlockFormsFault, IsRefusedNamingTheBlock) {
  const auto& c = GetParam();
  std::string text = buildinput::sourceFile(kFile);
  const auto at = text.find(c.text);
  ASSERT_NE(at, std::string::npos) << c.text;
  text.replace(at, std::string(c.text).size(), c.replacement);
  const auto faults = faultsOf(text);
  ASSERT_FALSE(faults.empty()) << c.name << " was accepted";
  const std::string expected =
      std::string(kFile) + ":" + std::to_string(buildinput::lineOf(text, c.blockLine) + 1) + ": ";
  bool found = false;
  for (const auto& fault : faults) {
    found = found || (fault.starts_with(expected) && fault.find(c.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, AboutBlockFormsFault,
    ::testing::Values(
        MisshapenBlock{"caption_in_other_words", ">:درباره پروژه<", ">:دربارهٔ طرح<",
                       "block __id138_ 149.05 41.05",
                       "block __id138_: the caption reads \":دربارهٔ طرح\""},
        MisshapenBlock{"caption_with_its_colon_last", ">:درباره پروژه<", ">درباره پروژه:<",
                       "block __id138_ 149.05 41.05", "not \":درباره پروژه\""},
        MisshapenBlock{"organisation_named_with_a_prefix", ">بنیاد فرهنگی راهنمایی زائران</span>",
                       ">به سفارش بنیاد فرهنگی راهنمایی زائران</span>",
                       "block __id137_ 614.35 113.35",
                       "block __id137_: 1 paragraphs, 1 runs and 37 characters, where it has 1, "
                       "1 and 28"},
        MisshapenBlock{"credit_a_character_longer", ">مؤلف: کاوه نیکزاد<", ">مؤلف: کاوه نیکزادی<",
                       "block __id139_ 205.55 42.55", "18 characters, where it has 1, 1 and 17"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AboutBlockForms, TheTwoOrganisationLinesMustAgree) {
  std::string text = buildinput::sourceFile(kFile);
  const std::string name = "بنیاد فرهنگی راهنمایی زائران";
  const auto last = text.rfind(">" + name + "<");
  ASSERT_NE(last, std::string::npos);
  text.replace(last + 1, name.size(), "بنیاد فرهنگی راهنمای زائرانِ");
  const auto faults = faultsOf(text);
  ASSERT_FALSE(faults.empty());
  EXPECT_NE(faults.back().find("block __id0_: names the commissioning organisation otherwise"),
            std::string::npos)
      << faults.back();
}

}  // namespace
