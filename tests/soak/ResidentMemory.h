#pragma once

#include <cstddef>

namespace soak {

// The process's resident set size in bytes, as /proc/self/statm gives it; 0 where it cannot be
// read.
std::size_t residentBytes();

}  // namespace soak
