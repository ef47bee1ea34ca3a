#include "runtime/render/HeapUse.h"

#include <malloc.h>

namespace rt::render {
namespace {

// Blocks from this size up are mapped apart: any raster larger than about 180 × 180 pixels.
constexpr int kMappedApartBytes = 128 * 1024;

}  // namespace

void useHeapForRasters() {
  mallopt(M_ARENA_MAX, 1);
  // Setting the size also stops the C library from raising it as mapped blocks are freed.
  mallopt(M_MMAP_THRESHOLD, kMappedApartBytes);
}

void releaseFreeHeap() { malloc_trim(0); }

}  // namespace rt::render
