/*
 * Writes events as replay script text and tells pointer input from the rest. The line format is
 * chosen at compile time by the event's type, and coordinates share one number formatter.
 */
#include "soak/SoakEvent.h"

#include <cmath>
#include <cstdio>

namespace soak {
namespace {

std::string number(double value) {
  char text[32];
  // Whole values print without decimals or exponent, 10 as "10". Others get 17 significant digits,
  // enough for a double to read back unchanged, so 0.1 becomes 0.10000000000000001.
  if (value == std::floor(value) && std::abs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.17g", value);
  }
  return text;
}

std::string point(rt::Point p) { return number(p.x) + "," + number(p.y); }

}  // namespace

std::string replayLine(const SoakEvent& event) {
  return std::visit(
      [](const auto& e) -> std::string {
        using T = std::decay_t<decltype(e)>;
        if constexpr (std::is_same_v<T, replay::TickCommand>) {
          return "tick " + std::to_string(e.count);
        } else if constexpr (std::is_same_v<T, replay::TapPathCommand>) {
          return "tap " + e.path;
        } else if constexpr (std::is_same_v<T, replay::TapPointCommand>) {
          return "tap " + point(e.at);
        } else if constexpr (std::is_same_v<T, replay::SwipeCommand>) {
          return "swipe " + std::to_string(e.offsetX);
        } else if constexpr (std::is_same_v<T, replay::DragCommand>) {
          return "drag " + point(e.from) + " " + point(e.to) + " " + std::to_string(e.milliseconds);
        } else {
          // Only PointerGesture gets here. As its line is a comment, replaying the script leaves
          // the gesture out.
          std::string line = std::string("# ") + (e.pointer == 0 ? "mouse" : "finger") + " drag " +
                             point(e.from) + " " + point(e.to) + " " +
                             std::to_string(e.milliseconds);
          if (e.secondFinger) line += " with a second finger at " + point(*e.secondFinger);
          return line;
        }
      },
      event);
}

bool isPointerInput(const SoakEvent& event) {
  // Decided by exclusion: a type added to the variant counts as pointer input until it is named
  // here.
  return !std::holds_alternative<replay::TickCommand>(event) &&
         !std::holds_alternative<replay::SwipeCommand>(event);
}

}  // namespace soak
