#pragma once

#include <optional>
#include <string>
#include <variant>

#include "replay/ReplayScript.h"

namespace soak {

// Pointer input that the replay tool's language has no command for: a mouse drag, which leaves
// buttons hovered, or a finger drag with a second finger on the glass, which is never a swipe.
struct PointerGesture {
  int pointer = 1;  // rt::PointerInput::kMouse or a finger
  rt::Point from;
  rt::Point to;
  int milliseconds = 150;
  std::optional<rt::Point> secondFinger;
};

// One step of a soak: a replay command or a gesture driven straight into the stage's input.
using SoakEvent = std::variant<replay::TickCommand, replay::TapPathCommand, replay::TapPointCommand,
                               replay::SwipeCommand, replay::DragCommand, PointerGesture>;

// The event as a line of a replay script. A gesture the language cannot say becomes a comment
// that describes it.
std::string replayLine(const SoakEvent& event);

// Whether the event is pointer input (a tap, drag or gesture) and so may click.
bool isPointerInput(const SoakEvent& event);

}  // namespace soak
