#include "replay/LineReader.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "replay/ReplayScript.h"

namespace replay {
namespace {

constexpr std::size_t kReadBytes = 16'384;

}  // namespace

bool LineReader::fill() {
  if (ended_) return false;
  // What was handed out already is dropped before reading more.
  buffer_.erase(0, start_);
  start_ = 0;
  const std::size_t had = buffer_.size();
  buffer_.resize(had + kReadBytes);
  ssize_t got;
  do {
    got = ::read(descriptor_, buffer_.data() + had, kReadBytes);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    const int error = errno;
    buffer_.resize(had);
    throw std::system_error(error, std::generic_category());
  }
  buffer_.resize(had + static_cast<std::size_t>(got));
  ended_ = got == 0;
  return !ended_;
}

std::optional<std::string_view> LineReader::next() {
  std::size_t searched = start_;
  while (true) {
    const std::size_t end = buffer_.find('\n', searched);
    const std::size_t length = (end == std::string::npos ? buffer_.size() : end) - start_;
    if (length > kMaxLineBytes) {
      throw ScriptError(lineNumber_ + 1, "the line is longer than the limit of " +
                                             std::to_string(kMaxLineBytes) + " bytes");
    }
    if (end != std::string::npos) {
      const std::string_view line(buffer_.data() + start_, end - start_);
      start_ = end + 1;
      ++lineNumber_;
      return line;
    }
    searched = buffer_.size();
    const std::size_t offset = searched - start_;
    if (!fill()) break;
    searched = start_ + offset;
  }
  if (start_ == buffer_.size()) return std::nullopt;
  // The last line has no line end.
  const std::string_view line(buffer_.data() + start_, buffer_.size() - start_);
  start_ = buffer_.size();
  ++lineNumber_;
  return line;
}

}  // namespace replay
