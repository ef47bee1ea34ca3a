#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "replay/Replayer.h"

namespace testing_support {

// Checks one `expect` line of a replay case against the live guide: space-separated KEY=VALUE
// pairs, where KEY is frame, label, playing, inputMode, exited, exitStatus, opened (the addresses
// asked so far, comma separated, or "none"), restarts, fullscreen, blanked, drag (as the state line
// writes it, e.g. null or {"offset":-100,"preview":6}), mark (where the reader stands,
// SECTION:PLACE/COUNT, or none), markLabel (whether the mark's label is drawn), focus (the path of
// the control in keyboard focus, or none), or PATH.frame, PATH.playing, PATH.visible, PATH.blocks
// (comma separated, or "none"), PATH.present (true/false). Returns the mismatches.
std::vector<std::string> checkExpectations(replay::Replayer& replayer, std::string_view line);

}  // namespace testing_support
