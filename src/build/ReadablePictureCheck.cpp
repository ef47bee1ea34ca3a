#include "build/ReadablePictureCheck.h"

#include <algorithm>

namespace guide {
namespace {

struct LineShape {
  int tags = 0;
  std::size_t length = 0;  // besides path data and comments
};

// Counts the tags of one line and its length without the values of `d` and `points` and without
// comments. Attribute values of a well-formed picture hold no '<', so every '<' outside a comment
// opens a tag.
LineShape shapeOf(std::string_view line) {
  LineShape shape;
  std::size_t at = 0;
  auto skipTo = [&](std::string_view closing, std::size_t from) {
    const std::size_t end = line.find(closing, from);
    at = end == std::string_view::npos ? line.size() : end + closing.size();
  };
  while (at < line.size()) {
    const std::string_view rest = line.substr(at);
    if (rest.starts_with("<!--")) {
      ++shape.tags;
      skipTo("-->", at + 4);
    } else if (rest.starts_with(" d=\"")) {
      shape.length += 5;
      skipTo("\"", at + 4);
    } else if (rest.starts_with(" points=\"")) {
      shape.length += 10;
      skipTo("\"", at + 9);
    } else {
      if (line[at] == '<') ++shape.tags;
      ++shape.length;
      ++at;
    }
  }
  return shape;
}

}  // namespace

std::vector<std::string> checkPictureIsReadable(std::string_view fileName, std::string_view svg) {
  std::vector<std::string> problems;
  bool crowdedSaid = false;
  bool longSaid = false;
  int number = 0;
  std::size_t start = 0;
  while (start <= svg.size() && !(crowdedSaid && longSaid)) {
    const std::size_t end = std::min(svg.find('\n', start), svg.size());
    const LineShape shape = shapeOf(svg.substr(start, end - start));
    ++number;
    const std::string where = std::string(fileName) + ":" + std::to_string(number) + ": ";
    if (shape.tags > 1 && !crowdedSaid) {
      problems.push_back(where + std::to_string(shape.tags) +
                         " elements on one line; write one element a line "
                         "(python3 tools/pictures/tidy.py " +
                         std::string(fileName) + ")");
      crowdedSaid = true;
    }
    if (shape.length > kLongestPictureLine && !longSaid) {
      problems.push_back(where + "a line of " + std::to_string(shape.length) +
                         " characters besides path data; at most " +
                         std::to_string(kLongestPictureLine) + " keep a picture readable");
      longSaid = true;
    }
    start = end + 1;
  }
  return problems;
}

}  // namespace guide
