#include <gtest/gtest.h>

#include <string>

#include "build/ReadablePictureCheck.h"

namespace {

struct ReadableCase {
  const char* name;
  std::string svg;
  const char* problem;  // empty: accepted
};

void PrintTo(const ReadableCase& c, std::ostream* os) { *os << c.name; }

class ReadablePictureCheckTest : public ::testing::TestWithParam<ReadableCase> {};

TEST_P(ReadablePictureCheckTest, RefusesAPictureThatCannotBeReadAsASource) {
  const auto& c = GetParam();
  const auto problems = guide::checkPictureIsReadable("layout/pictures/x.svg", c.svg);
  if (std::string(c.problem).empty()) {
    EXPECT_TRUE(problems.empty()) << problems.front();
    return;
  }
  ASSERT_EQ(problems.size(), 1u) << c.name;
  EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
}

const std::string kOpen =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">\n";
const std::string kLongOutline = "M0 0" + std::string(5000, 'L') + "Z";

INSTANTIATE_TEST_SUITE_P(
    Pictures, ReadablePictureCheckTest,
    ::testing::Values(
        ReadableCase{"one_element_a_line",
                     kOpen +
                         "  <!-- a <lamp> of the portico -->\n  <g id=\"lamp\">\n"
                         "    <path fill=\"#d9a441\" d=\"" +
                         kLongOutline + "\"/>\n    <polygon points=\"" + std::string(400, '1') +
                         "\"/>\n  </g>\n</svg>\n",
                     ""},
        ReadableCase{
            "machine_output_on_one_line",
            "<svg width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"><g><path d=\"M0 0\"/></g></svg>",
            "layout/pictures/x.svg:1: 5 elements on one line"},
        ReadableCase{
            "two_elements_on_the_third_line",
            kOpen + "  <g id=\"a\">\n    <path d=\"M0 0\"/><path d=\"M1 1\"/>\n  </g>\n</svg>\n",
            "layout/pictures/x.svg:3: 2 elements on one line"},
        ReadableCase{
            "long_line_besides_path_data",
            kOpen + "  <path transform=\"" + std::string(300, '1') + "\" d=\"M0 0\"/>\n</svg>\n",
            "layout/pictures/x.svg:2: a line of 3"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
