#include <gtest/gtest.h>

#include "build/PictureCheck.h"

namespace {

struct PictureCase {
  const char* name;
  const char* svg;
  const char* problem;  // empty: accepted
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureCheckTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureCheckTest, RefusesWhatWouldReachOutsideThePicture) {
  const auto& c = GetParam();
  const auto problems = guide::checkPicture("layout/pictures/x.svg", c.svg);
  if (std::string(c.problem).empty()) {
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  ASSERT_FALSE(problems.empty()) << c.name;
  EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
  // A search with rfind from position 0 can match only there, so the message must begin with the
  // file and line.
  EXPECT_EQ(problems.front().rfind("layout/pictures/x.svg:2: ", 0), 0u) << problems.front();
}

#define SVG_OPEN \
  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">\n"

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCheckTest,
    ::testing::Values(
        PictureCase{
            "shapes",
            SVG_OPEN
            "<defs><path id=\"a\" d=\"M0 0h1\"/></defs><use href=\"#a\" fill=\"url(#g)\"/></svg>",
            ""},
        PictureCase{"text", SVG_OPEN "<text x=\"1\">سلام</text></svg>", "<text> is not allowed"},
        PictureCase{"font", SVG_OPEN "<g font-family=\"Sans\"/></svg>", "font settings"},
        PictureCase{"image", SVG_OPEN "<image href=\"photo.png\"/></svg>",
                    "<image> is not allowed"},
        PictureCase{"pattern",
                    SVG_OPEN "<defs><pattern id=\"p\" width=\"4\" height=\"4\"/></defs>"
                             "<rect width=\"10\" height=\"10\" fill=\"url(#p)\"/></svg>",
                    "<pattern> is not allowed"},
        PictureCase{"outside", SVG_OPEN "<use href=\"other.svg#a\"/></svg>", "refers outside"},
        PictureCase{"malformed", "<svg width=\"1\" height=\"1\" viewBox=\"0 0 1 1\">\n<g></svg>",
                    "not well-formed"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
