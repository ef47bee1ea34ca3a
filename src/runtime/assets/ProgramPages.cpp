#include "runtime/assets/ProgramPages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rt::assets {
namespace {

struct Range {
  std::uintptr_t begin;
  std::uintptr_t end;
};

std::uintptr_t pageSize() {
  static const auto size = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  return size;
}

// Whether the loader writes relocations into the object's read-only segments.
bool relocatesInPlace(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    if (info.dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
    const auto* entry =
        reinterpret_cast<const ElfW(Dyn)*>(info.dlpi_addr + info.dlpi_phdr[i].p_vaddr);
    for (; entry->d_tag != DT_NULL; ++entry) {
      if (entry->d_tag == DT_TEXTREL) return true;
      if (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL) != 0) return true;
    }
  }
  return false;
}

// The loaded segments that are mapped from their file and never written: neither writable nor
// relocated in place, so dropping their pages loses nothing. The bytes the guide releases are
// its own, loaded with the program, so the list is taken once.
const std::vector<Range>& readOnlySegments() {
  static const std::vector<Range> segments = [] {
    std::vector<Range> found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
          auto& ranges = *static_cast<std::vector<Range>*>(out);
          if (relocatesInPlace(*info)) return 0;
          for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) continue;
            const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
            ranges.push_back({start, start + segment.p_filesz});
          }
          return 0;
        },
        &found);
    return found;
  }();
  return segments;
}

}  // namespace

void releaseProgramPages(std::span<const std::byte> bytes) {
  if (bytes.empty()) return;
  const std::uintptr_t page = pageSize();
  const auto begin = reinterpret_cast<std::uintptr_t>(bytes.data());
  const std::uintptr_t end = begin + bytes.size();
  for (const Range& segment : readOnlySegments()) {
    // The pages the span touches within the segment's own mapping: bytes around the span that
    // share a page with it are read back as well when they are next used.
    const std::uintptr_t from = std::max(begin, segment.begin) / page * page;
    const std::uintptr_t to = (std::min(end, segment.end) + page - 1) / page * page;
    if (from >= to) continue;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
  }
}

}  // namespace rt::assets
