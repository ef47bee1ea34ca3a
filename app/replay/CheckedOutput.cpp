#include "replay/CheckedOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace replay {
namespace {

constexpr std::size_t kHeldBytes = 65'536;

}  // namespace

CheckedOutput::int_type CheckedOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize CheckedOutput::xsputn(const char* text, std::streamsize count) {
  if (!failure_.empty()) return 0;
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.size() >= kHeldBytes && sync() != 0) return 0;
  return count;
}

int CheckedOutput::sync() {
  std::size_t written = 0;
  while (failure_.empty() && written < pending_.size()) {
    const ssize_t wrote =
        ::write(descriptor_, pending_.data() + written, pending_.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure_ = wrote < 0 ? std::strerror(errno) : "nothing could be written";
    } else {
      written += static_cast<std::size_t>(wrote);
    }
  }
  pending_.clear();
  return failure_.empty() ? 0 : -1;
}

void holdStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free descriptor is this one. It is open for the other direction only, so that
    // reading standard input or writing the others fails.
    ::open("/dev/null", (descriptor == 0 ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
  }
}

}  // namespace replay
