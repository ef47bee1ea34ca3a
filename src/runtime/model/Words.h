#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace rt {

// The words of one line of a line-based source, split at spaces and tabs; a word that starts
// with `#` begins a comment that runs to the end of the line.
std::vector<std::string_view> splitWords(std::string_view line);

// A whole decimal number written out in full ("12", "-3"), or nothing.
std::optional<int> parseWholeNumber(std::string_view word);

// A finite decimal number ("764.15", "-0.5"), or nothing.
std::optional<double> parseNumber(std::string_view word);

}  // namespace rt
