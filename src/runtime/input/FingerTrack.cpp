#include "runtime/input/FingerTrack.h"

#include <algorithm>

namespace rt {
namespace {

// Reports closer together than this come from a pointer in motion; a longer gap is a rest.
constexpr std::uint32_t kMovingGapMs = 40;

std::int64_t since(std::uint32_t later, std::uint32_t earlier) {
  return std::int32_t(later - earlier);
}

}  // namespace

FingerTrack::FingerTrack(Point start, std::uint32_t ms) : start_(start), startMs_(ms) {
  samples_.push_back({start, ms});
}

void FingerTrack::moveTo(Point at, std::uint32_t ms) {
  if (since(ms, samples_.back().ms) < 0) ms = samples_.back().ms;
  samples_.push_back({at, ms});
  // One report older than the window is kept: it says where the window began.
  while (samples_.size() > 2 && since(ms, samples_[1].ms) >= kVelocityWindowMs) {
    samples_.pop_front();
  }
}

Point FingerTrack::velocity() const {
  const Sample& last = samples_.back();
  // The newest report at least a window old, or the press if the pointer is younger.
  std::size_t from = 0;
  for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
    if (since(last.ms, samples_[i].ms) < kVelocityWindowMs) break;
    from = i;
  }
  std::int64_t elapsed = since(last.ms, samples_[from].ms);
  if (elapsed > kVelocityWindowMs) {
    // Where the report after it came soon, the pointer was moving through the window's start;
    // otherwise it rested there until the window began.
    const bool moving = since(samples_[from + 1].ms, samples_[from].ms) <= kMovingGapMs;
    if (!moving) elapsed = kVelocityWindowMs;
  }
  const double seconds = double(std::max<std::int64_t>(elapsed, 1)) / 1000.0;
  const Point origin = samples_[from].at;
  return {(last.at.x - origin.x) / seconds, (last.at.y - origin.y) / seconds};
}

}  // namespace rt
