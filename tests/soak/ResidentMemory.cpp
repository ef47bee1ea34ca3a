#include "soak/ResidentMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace soak {

std::size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t totalPages = 0, residentPages = 0;
  if (!(statm >> totalPages >> residentPages)) return 0;
  return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t heapInUseBytes() { return mallinfo2().uordblks; }

}  // namespace soak
