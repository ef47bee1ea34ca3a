#pragma once

#include <cstdint>
#include <deque>

#include "runtime/model/Geometry.h"

namespace rt {

// Where one pointer has been since its press: its start and its recent positions, enough to tell
// how fast it moves at any moment and which way. A pointer reports nothing while it rests, so it
// is taken to stay where it was last reported until it reports again.
class FingerTrack {
 public:
  // How far back the velocity looks.
  static constexpr std::uint32_t kVelocityWindowMs = 100;

  FingerTrack(Point start, std::uint32_t ms);

  void moveTo(Point at, std::uint32_t ms);

  Point start() const { return start_; }
  Point at() const { return samples_.back().at; }
  std::uint32_t startMs() const { return startMs_; }
  std::uint32_t nowMs() const { return samples_.back().ms; }
  // Travel since the press, in stage units.
  Point travel() const { return {at().x - start_.x, at().y - start_.y}; }
  // The velocity over the last kVelocityWindowMs, in stage units per second.
  Point velocity() const;

 private:
  struct Sample {
    Point at;
    std::uint32_t ms;
  };

  Point start_;
  std::uint32_t startMs_;
  std::deque<Sample> samples_;
};

}  // namespace rt
