// Where a laid-out block breaks its lines against Persian usage. Each case lays a short text out
// in a box so narrow that a line holds one short word (or two, in the wider box), so the breaks
// fall at known places.
#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"
#include "build/LineBreaks.h"

namespace {

struct BreakCase {
  const char* name;
  const char* text;
  const char* fault;  // what the first fault says, or empty for none
  double width = 60;  // the box: one short word a line, or two
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreakRules : public ::testing::TestWithParam<BreakCase> {
 protected:
  void SetUp() override { textsupport::registerTestFonts(); }
};

TEST_P(LineBreakRules, SayWhereALineBreaksAgainstUsage) {
  const BreakCase& c = GetParam();
  const auto layout = textsupport::layOutText(textsupport::ordinaryDocument(c.text), c.width, 900);
  const auto faults = guide::lineBreakFaults(layout);
  if (std::string(c.fault).empty()) {
    EXPECT_TRUE(faults.empty()) << faults.front().what;
    return;
  }
  ASSERT_FALSE(faults.empty());
  EXPECT_EQ(faults.front().what, c.fault);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakRules,
    ::testing::Values(
        BreakCase{"preposition_at_the_end", "از خانه آمد.",
                  "line 1 ends in «از», which belongs to the word on the next line"},
        BreakCase{"conjunction_at_the_end", "باغ، و خانه.",
                  "line 2 ends in «و», which belongs to the word on the next line"},
        BreakCase{"quantifier_at_the_end", "هر روز.",
                  "line 1 ends in «هر», which belongs to the word on the next line"},
        BreakCase{"ezafe_at_the_end", "خانهٔ ما.",
                  "line 1 ends in «خانهٔ», whose ezafe ties it to the word on the next line"},
        BreakCase{"object_marker_opening", "خانه را دید.",
                  "line 2 opens with «را», which belongs to the word before it"},
        BreakCase{"copula_opening", "زیبا است.",
                  "line 2 opens with the copula «است», parted from what it says", 120},
        BreakCase{"closing_light_verb_opening", "یاد داد.",
                  "line 2 opens with «داد» alone, the verb of the words on the line before"},
        BreakCase{"prefixed_light_verb_opening", "برپا می\u200cشود؛ آنگاه",
                  "line 2 opens with «می\u200cشود» alone, the verb of the words on the line "
                  "before",
                  120},
        // A tied pair is one word to the line breaker and to the rules, at either edge.
        BreakCase{"tied_preposition", "از\u00a0خانه آمد.", ""},
        BreakCase{"tied_object_marker_still_opens", "خانه را\u00a0دید.",
                  "line 2 opens with «را», which belongs to the word before it"},
        // A clause that ends at the line's end frees the word before the mark.
        BreakCase{"punctuation_ends_the_clause", "باغ، خانه.", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
