#pragma once

#include <string>

#include "runtime/clip/Stage.h"
#include "runtime/system/RecordingSystem.h"

namespace replay {

// The guide's state as one JSON line: the main sequence's frame, label and play state, the
// input mode, whether and how the application ended, the addresses asked of the browser, and
// every clip and button below the main sequence, depth first.
std::string stateJson(const rt::Stage& stage, const rt::RecordingSystem& system);

}  // namespace replay
