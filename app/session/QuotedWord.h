#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace session {

// The longest part of a word that a message quotes, in characters.
inline constexpr std::size_t kQuotedCharacters = 80;

// `word` in double quotes, fit to show on a terminal or in a log: at most kQuotedCharacters
// characters of it (a longer word ends in "…" and says its length), with control bytes, bytes
// that are not UTF-8, backslashes and double quotes escaped. Every message of both programs that
// repeats what it was given quotes it through this.
std::string quotedWord(std::string_view word);

}  // namespace session
