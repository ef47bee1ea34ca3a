#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "soak/SoakEvent.h"

namespace soak {

// Makes a failing run of events shorter while it still fails: first the shortest tail of it that
// fails from a fresh start, then chunks and single events left out, then tick runs shortened.
// `stillFails` replays a candidate from a fresh start; at most `budget` candidates are tried.
class Shrinker {
 public:
  using Predicate = std::function<bool(const std::vector<SoakEvent>&)>;

  Shrinker(Predicate stillFails, std::size_t budget)
      : stillFails_(std::move(stillFails)), budget_(budget) {}

  std::vector<SoakEvent> shrink(std::vector<SoakEvent> events);
  std::size_t tried() const { return tried_; }

 private:
  bool fails(const std::vector<SoakEvent>& candidate);
  void keepShortestTail(std::vector<SoakEvent>& events);
  void leaveOutChunks(std::vector<SoakEvent>& events);
  void shortenTicks(std::vector<SoakEvent>& events);

  Predicate stillFails_;
  std::size_t budget_;
  std::size_t tried_ = 0;
};

}  // namespace soak
