#pragma once

#include <cstdint>
#include <random>

#include "runtime/stage/Stage.h"
#include "soak/SoakEvent.h"

namespace soak {

// Draws random events from a seed: ticks (single, short runs and long runs), swipes of any
// offset, taps on what is present and at any point of the stage or outside it, drags of any
// length, direction and duration, mouse and two-finger gestures, bursts of input without a tick
// between, and dwells on one screen without swipes. The same seed and the same guide give the same
// events.
class EventGenerator {
 public:
  explicit EventGenerator(std::uint64_t seed) : random_(seed) {}

  SoakEvent next(const rt::Stage& stage);

 private:
  std::uint64_t below(std::uint64_t n) { return random_() % n; }
  int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
  rt::Point anywhere(const rt::Stage& stage);
  int driftDirection();

  SoakEvent ticks();
  SoakEvent swipe();
  SoakEvent tapTarget(const rt::Stage& stage);
  SoakEvent drag(const rt::Stage& stage);
  SoakEvent gesture(const rt::Stage& stage);

  std::mt19937_64 random_;
  int drift_ = -1;     // the direction swipes keep to for a while, so walks reach far screens
  int burstLeft_ = 0;  // input events still to come before the next tick may
  int dwellLeft_ = 0;  // events still to come before the next swipe or drag may
};

}  // namespace soak
