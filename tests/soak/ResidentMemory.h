#pragma once

#include <cstddef>

namespace soak {

// The process's resident set size in bytes, as /proc/self/statm gives it; 0 where it cannot be
// read.
std::size_t residentBytes();

// The bytes the C allocator has handed out and not yet been given back. Unlike the resident set,
// it does not keep what fragmentation holds on to, so it tells a leak from a heap that has grown.
std::size_t heapInUseBytes();

}  // namespace soak
