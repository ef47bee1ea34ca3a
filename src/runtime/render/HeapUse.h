#pragma once

namespace rt::render {

// Most of what the guide holds are rasters of a few megabytes each, made and let go as screens
// come and go, by the main thread and the picture cache's drawing thread. Left to itself the C
// library keeps a heap per thread and grows the size it maps apart until rasters fit in a heap,
// where a freed raster stays resident. Called once before any thread starts: every thread shares
// one heap, and every block of a raster's size is mapped apart and unmapped when freed.
void useHeapForRasters();

// Hands the heap's free pages back to the system; worth its time once the program is idle.
void releaseFreeHeap();

}  // namespace rt::render
