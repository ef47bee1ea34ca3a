/*
 * Cuts a line into words and reads words as numbers. The words are views into the caller's line
 * and last only as long as its text.
 */
#include "runtime/model/Words.h"

#include <charconv>
#include <cmath>

namespace rt {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // A # starts a comment only at the beginning of a word, so "a#b" stays whole.
    if (i >= line.size() || line[i] == '#') break;
    const std::size_t start = i;
    while (i < line.size() && !isSpace(line[i])) ++i;
    words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<int> parseWholeNumber(std::string_view word) {
  int value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The number must fill the word: "12x" stops early and gives nothing.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<double> parseNumber(std::string_view word) {
  double value = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also accepts "inf" and "nan", which isfinite turns away.
  if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace rt
