#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "soak/GuideRules.h"
#include "soak/SoakEvent.h"

namespace soak {

// The first rule an event broke, with the events of its session up to that event and the
// shorter run that the shrinker found to break the same rule from a fresh start.
struct SoakFailure {
  std::uint64_t seed = 0;
  std::uint64_t event = 0;  // counted from 0 over the whole run
  Violation violation;
  std::vector<SoakEvent> sessionPrefix;
  std::vector<SoakEvent> shrunk;
  bool reproduced = false;  // the session prefix broke the rule again from a fresh start
};

struct SoakReport {
  std::uint64_t events = 0;
  std::uint64_t checks = 0;
  std::uint64_t sessions = 0;
  std::uint64_t longestSession = 0;
  std::set<int> framesShown;
  std::map<std::string, std::uint64_t> clicks;  // what the events clicked, by path
  std::uint64_t swipesMoved = 0;
  std::uint64_t linksOpened = 0;
  std::uint64_t draws = 0;
  std::optional<SoakFailure> failure;
};

// Runs `events` random events from `seed` through sessions of the guide, checking every rule after
// every event; a session ends one event after the application has ended, and a new one starts.
class SoakRunner {
 public:
  // Called after the given number of events has run.
  using Checkpoint = std::function<void(std::uint64_t events)>;

  SoakRunner(std::uint64_t seed, std::uint64_t events) : seed_(seed), events_(events) {}

  // Draws the stage through the window's renderer after every `events` events (0: never), so that
  // its caches live through the soak too.
  void drawEvery(std::uint64_t events) { drawEvery_ = events; }
  void at(std::uint64_t events, Checkpoint checkpoint) {
    checkpoints_[events] = std::move(checkpoint);
  }
  SoakReport run();

 private:
  std::vector<SoakEvent> sessionEventsUpTo(std::uint64_t event) const;

  std::uint64_t seed_;
  std::uint64_t events_;
  std::uint64_t drawEvery_ = 0;
  std::map<std::uint64_t, Checkpoint> checkpoints_;
};

// Plays `events` on a fresh guide and returns the first rule they break, if any.
std::optional<Violation> firstViolation(const std::vector<SoakEvent>& events);

// The events as lines of a replay script.
std::string replayScript(const std::vector<SoakEvent>& events);

}  // namespace soak
