#pragma once

#include <cstdint>

namespace rt {
class Stage;
}

namespace rt::render {

// A digest of everything the compositor would draw now: each picture with its place and
// opacity, each text block with its look, place and opacity, in drawing order. Two equal
// signatures draw the same pixels, so a window redraws only when the signature changes. It costs
// a walk of the display list and no drawing.
std::uint64_t sceneSignature(const Stage& stage);

// Whether no clip on the display list will change its frame on the next tick: every clip holds
// or has a single frame. With an unchanged signature, ticking is then of no use and a window may
// sleep until input arrives.
bool everyClipHolds(const Stage& stage);

}  // namespace rt::render
