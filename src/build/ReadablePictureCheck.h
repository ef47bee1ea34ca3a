#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace guide {

// The longest line a picture may have, not counting path data and comments: one element with its
// attributes fits, two do not.
inline constexpr std::size_t kLongestPictureLine = 200;

// Problems that make an SVG picture unreadable as a source, each as "FILE:LINE: what is wrong": a
// line holding more than one element (start, end or empty tag, or comment), or a line longer than
// kLongestPictureLine besides the outline data of its `d` or `points` attribute, which is one
// shape however long. Only the first line at fault is named for each of the two rules, so that a
// picture written on one line gives two messages, not thousands.
std::vector<std::string> checkPictureIsReadable(std::string_view fileName, std::string_view svg);

}  // namespace guide
