#pragma once

#include <cstddef>
#include <span>

namespace rt::assets {

// Lets the pages under `bytes` leave the process's resident memory where they are read-only
// bytes of a loaded program or library (the pictures compiled into the guide): the system reads
// them back from its file cache if they are touched again. Bytes anywhere else (the heap, the
// stack, writable data) are left as they are, so any span may be passed.
void releaseProgramPages(std::span<const std::byte> bytes);

}  // namespace rt::assets
