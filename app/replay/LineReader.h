#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace replay {

// The longest line a script may have, in bytes without its line end: far beyond any command or
// comment, and small enough that reading a script takes little memory whatever it holds.
inline constexpr std::size_t kMaxLineBytes = 65'536;

// Reads a script one line at a time from a file descriptor, in memory bounded by kMaxLineBytes.
// A read that fails throws std::system_error with the system's reason; a line over the limit
// throws ScriptError with its number.
class LineReader {
 public:
  explicit LineReader(int descriptor) : descriptor_(descriptor) {}

  // The next line, without its '\n'; nothing at the end of the input. Valid until the next call.
  std::optional<std::string_view> next();

  // The number of the line next() returned last.
  int lineNumber() const { return lineNumber_; }

  // Whether the input has given no byte at all.
  bool gaveNothing() const { return lineNumber_ == 0 && buffer_.empty(); }

 private:
  // Reads more into the buffer; false at the end of the input.
  bool fill();

  int descriptor_;
  std::string buffer_;
  std::size_t start_ = 0;  // where the next line begins in buffer_
  bool ended_ = false;
  int lineNumber_ = 0;
};

}  // namespace replay
