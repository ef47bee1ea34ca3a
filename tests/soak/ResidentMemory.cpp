#include "soak/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
#define PG_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PG_HEAP_FROM_SANITIZER 1
#endif
#endif

#ifdef PG_HEAP_FROM_SANITIZER
// Part of the sanitizer runtime's allocator interface; not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace soak {

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0;
  return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// AddressSanitizer replaces the C allocator, and glibc's own heap, which mallinfo2 describes, stays
// empty; its allocator counts the bytes it has handed out itself, without red zones or quarantine.
std::size_t heapInUseBytes() {
#ifdef PG_HEAP_FROM_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace soak
