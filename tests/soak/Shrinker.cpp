/*
 * Three passes narrow one list of events in place, and each replaces it only with a candidate that
 * was seen to fail. Tries are counted across all the passes; once the budget is spent, further
 * candidates count as passing, so the passes run to their end without changing the list.
 */
#include "soak/Shrinker.h"

namespace soak {

bool Shrinker::fails(const std::vector<SoakEvent>& candidate) {
  if (tried_ >= budget_) return false;
  ++tried_;
  return stillFails_(candidate);
}

std::vector<SoakEvent> Shrinker::shrink(std::vector<SoakEvent> events) {
  keepShortestTail(events);
  leaveOutChunks(events);
  shortenTicks(events);
  return events;
}

void Shrinker::keepShortestTail(std::vector<SoakEvent>& events) {
  // Of 10 events the last 1, 2, 4 and 8 are tried; if none of these fails, the whole list stays.
  for (std::size_t tail = 1; tail < events.size(); tail *= 2) {
    std::vector<SoakEvent> candidate(events.end() - static_cast<std::ptrdiff_t>(tail),
                                     events.end());
    if (fails(candidate)) {
      events = std::move(candidate);
      return;
    }
  }
}

void Shrinker::leaveOutChunks(std::vector<SoakEvent>& events) {
  for (std::size_t chunk = events.size() / 2; chunk >= 1; chunk /= 2) {
    for (std::size_t at = 0; at < events.size() && events.size() > 1;) {
      std::vector<SoakEvent> candidate;
      candidate.reserve(events.size());
      for (std::size_t i = 0; i < events.size(); ++i) {
        if (i < at || i >= at + chunk) candidate.push_back(events[i]);
      }
      if (fails(candidate)) {
        // `at` stays where it is, because the events behind the removed chunk have moved up to it.
        events = std::move(candidate);
      } else {
        at += chunk;
      }
    }
  }
}

void Shrinker::shortenTicks(std::vector<SoakEvent>& events) {
  for (auto& event : events) {
    auto* ticks = std::get_if<replay::TickCommand>(&event);
    // A run of 7 ticks is tried at 3 and then at 1; the first length that passes ends the halving.
    while (ticks && ticks->count > 1) {
      auto candidate = events;
      const int shorter = ticks->count / 2;
      std::get<replay::TickCommand>(candidate[static_cast<std::size_t>(&event - events.data())])
          .count = shorter;
      if (!fails(candidate)) break;
      ticks->count = shorter;
    }
  }
}

}  // namespace soak
