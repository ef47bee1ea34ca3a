#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"

namespace replay {

// What listen mode is saying: the item (a block, a picture's lettering, a place label), whether
// it still speaks, and how long the screen's reading has gone on.
struct NarrationState {
  std::string block;
  bool playing = false;
  std::int64_t ms = 0;
};

// What the program around the guide adds to its state.
struct SessionState {
  int restarts = 0;  // fresh guides started at the cover: idle resets and a kiosk's exits
  bool fullscreen = false;
  bool listen = false;
  std::optional<NarrationState> narration;  // none before anything was spoken
  bool blanked = false;                     // the screen rests, black, until the next touch
};

// The guide's state as one JSON line: the main sequence's frame, label and play state, the
// input mode, whether and how the application ended, the addresses asked of the browser, the
// session's restarts, full screen and resting screen, and every clip and button below the main
// sequence, depth first.
std::string stateJson(const rt::Stage& stage, const rt::RecordingSystem& system,
                      const SessionState& session = {});

}  // namespace replay
