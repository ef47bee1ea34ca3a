#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/assets/ProgramPages.h"

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kBytes = 4 * kPage;

constexpr std::array<unsigned char, kBytes> pattern() {
  std::array<unsigned char, kBytes> bytes{};
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 1);
  return bytes;
}

alignas(kPage) const std::array<unsigned char, kBytes> kReadOnly = pattern();
alignas(kPage) std::array<unsigned char, kBytes> writable = pattern();

std::span<const std::byte> bytesOf(const unsigned char* data) {
  return std::as_bytes(std::span(data, kBytes));
}

// Whether the page at `address` is in the process's resident memory, when the system says.
std::optional<bool> resident(const void* address) {
  const int file = open("/proc/self/pagemap", O_RDONLY);
  if (file < 0) return std::nullopt;
  std::uint64_t entry = 0;
  const auto offset = static_cast<off_t>(reinterpret_cast<std::uintptr_t>(address) / kPage * 8);
  const bool read = pread(file, &entry, sizeof entry, offset) == sizeof entry;
  close(file);
  if (!read) return std::nullopt;
  return (entry >> 63) != 0;
}

// Memory that is not a program's read-only bytes keeps every byte, wherever it lies: letting
// its pages go would lose what was written there (the program's own writable data would read
// as its file has it).
TEST(ProgramPages, LeaveEveryByteOfWritableMemory) {
  constexpr auto kWritten = [] {
    std::array<unsigned char, kBytes> bytes = pattern();
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
  }();
  writable = kWritten;
  std::vector<unsigned char> heap(kWritten.begin(), kWritten.end());
  std::array<unsigned char, kBytes> stack = kWritten;
  for (const unsigned char* bytes : {heap.data(), stack.data(), writable.data()}) {
    rt::assets::releaseProgramPages(bytesOf(bytes));
    EXPECT_TRUE(std::equal(bytes, bytes + kBytes, kWritten.begin()));
  }
}

// Read-only bytes of the program leave resident memory, and read the same when touched again.
TEST(ProgramPages, ReleaseReadOnlyBytesThatReadTheSameAfterwards) {
  const volatile unsigned char* touched = kReadOnly.data();
  for (std::size_t i = 0; i < kBytes; i += kPage) static_cast<void>(touched[i]);
  ASSERT_EQ(resident(kReadOnly.data() + kPage), true);
  rt::assets::releaseProgramPages(bytesOf(kReadOnly.data()));
  const std::optional<bool> after = resident(kReadOnly.data() + kPage);
  if (after) {
    EXPECT_FALSE(*after);
  }
  EXPECT_EQ(kReadOnly, pattern());
}

}  // namespace
