#include "session/QuotedWord.h"

#include <cstdint>
#include <cstdio>

namespace session {
namespace {

struct Decoded {
  std::size_t length = 0;  // 0: not a well-formed UTF-8 sequence
  std::uint32_t codePoint = 0;
};

Decoded decode(std::string_view text) {
  const auto lead = static_cast<std::uint8_t>(text[0]);
  if (lead < 0x80) return {1, lead};
  Decoded d;
  if (lead >= 0xC2 && lead <= 0xDF) {
    d = {2, lead & 0x1Fu};
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    d = {3, lead & 0x0Fu};
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    d = {4, lead & 0x07u};
  } else {
    return {};
  }
  if (text.size() < d.length) return {};
  for (std::size_t i = 1; i < d.length; ++i) {
    const auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0u) != 0x80u) return {};
    d.codePoint = (d.codePoint << 6) | (next & 0x3Fu);
  }
  const bool overlong =
      (d.length == 3 && d.codePoint < 0x800) || (d.length == 4 && d.codePoint < 0x10000);
  const bool surrogate = d.codePoint >= 0xD800 && d.codePoint <= 0xDFFF;
  if (overlong || surrogate || d.codePoint > 0x10FFFF) return {};
  return d;
}

bool isControl(std::uint32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Characters that show nothing or turn the text around them; the joiners and direction marks
// that Persian spelling uses are kept.
bool isHiddenFormat(std::uint32_t c) {
  return c == 0x200B || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void appendEscaped(std::string& out, const char* format, unsigned value) {
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, format, value);
  out += escaped;
}

}  // namespace

std::string quotedWord(std::string_view word) {
  std::string out = "\"";
  std::size_t characters = 0, pos = 0;
  while (pos < word.size() && characters < kQuotedCharacters) {
    const Decoded d = decode(word.substr(pos));
    const std::size_t length = d.length == 0 ? 1 : d.length;
    if (d.length == 1 && (word[pos] == '\\' || word[pos] == '"')) {
      out += '\\';
      out += word[pos];
    } else if (d.length == 0 || isControl(d.codePoint)) {
      for (std::size_t i = 0; i < length; ++i) {
        appendEscaped(out, "\\x%02X", static_cast<std::uint8_t>(word[pos + i]));
      }
    } else if (isHiddenFormat(d.codePoint)) {
      appendEscaped(out, "\\u%04X", d.codePoint);
    } else {
      out.append(word.substr(pos, length));
    }
    pos += length;
    ++characters;
  }
  out += '"';
  if (pos < word.size()) {
    out.insert(out.size() - 1, "…");
    out += " (" + std::to_string(word.size()) + " bytes)";
  }
  return out;
}

}  // namespace session
