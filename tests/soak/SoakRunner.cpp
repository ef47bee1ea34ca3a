/*
 * Drives seeded random events through sessions of the guide, checks the rules around each event
 * and gathers counts into a report. The first violation ends the run: the session's events are
 * made again from the seed, replayed from a fresh start, and shrunk if they break the same rule.
 * run() and sessionEventsUpTo() must draw from the generator and change sessions at the same
 * points, or the second would collect other events than those that ran.
 */
#include "soak/SoakRunner.h"

#include <cstdlib>
#include <iostream>
#include <memory>

#include "soak/EventGenerator.h"
#include "soak/Shrinker.h"

namespace soak {
namespace {

// Each try plays a candidate on a new session up to its first violation, so this bounds the time
// spent on shrinking.
constexpr std::size_t kShrinkBudget = 3000;

// Plays one event under the rules; the exception it throws, if any, is the rules' business.
std::optional<Violation> playChecked(Session& session, GuideRules& rules, const SoakEvent& event) {
  // The starting state has to be noted before the event changes it. A throw does not skip after(),
  // which gets the message instead.
  rules.before(session, event);
  std::optional<std::string> failure;
  try {
    session.play(event);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "an exception that is no std::exception";
  }
  return rules.after(session, event, failure);
}

}  // namespace

std::optional<Violation> firstViolation(const std::vector<SoakEvent>& events) {
  Session session;
  GuideRules rules;
  for (const auto& event : events) {
    if (auto violation = playChecked(session, rules, event)) return violation;
  }
  return std::nullopt;
}

std::string replayScript(const std::vector<SoakEvent>& events) {
  std::string script;
  for (const auto& event : events) script += replayLine(event) + "\n";
  return script;
}

SoakReport SoakRunner::run() {
  SoakReport report;
  EventGenerator generator(seed_);
  GuideRules rules;
  auto session = std::make_unique<Session>();
  // Each event before it runs, so that a crash shows what it ran last.
  const bool trace = std::getenv("PG_SOAK_TRACE") != nullptr;
  std::uint64_t sessionLength = 0;
  bool endedBefore = false;
  report.sessions = 1;
  for (std::uint64_t i = 0; i < events_; ++i) {
    const SoakEvent event = generator.next(session->stage());
    if (trace) std::cerr << "event " << i << ": " << replayLine(event) << std::endl;
    const int frameBefore = session->stage().root()->currentFrame();
    const std::size_t openedBefore = session->system().opened.size();
    if (auto violation = playChecked(*session, rules, event)) {
      SoakFailure failure{seed_, i, *violation, sessionEventsUpTo(i), {}, false};
      const auto again = firstViolation(failure.sessionPrefix);
      failure.reproduced = again && again->rule == violation->rule;
      const std::string rule = violation->rule;
      Shrinker shrinker(
          [&](const std::vector<SoakEvent>& candidate) {
            // A candidate that breaks another rule counts as passing, so shrinking cannot drift to
            // a different fault.
            const auto v = firstViolation(candidate);
            return v && v->rule == rule;
          },
          kShrinkBudget);
      failure.shrunk =
          failure.reproduced ? shrinker.shrink(failure.sessionPrefix) : failure.sessionPrefix;
      report.failure = std::move(failure);
      report.events = i + 1;
      break;
    }
    report.events = i + 1;
    ++sessionLength;
    const int frame = session->stage().root()->currentFrame();
    report.framesShown.insert(frame);
    if (std::holds_alternative<replay::SwipeCommand>(event) && frame != frameBefore) {
      ++report.swipesMoved;
    }
    report.linksOpened += session->system().opened.size() - openedBefore;
    if (!rules.clicked().empty()) ++report.clicks[rules.clicked()];
    if (drawEvery_ > 0 && report.events % drawEvery_ == 0) {
      session->replayer().shot();
      ++report.draws;
    }
    if (auto checkpoint = checkpoints_.find(report.events); checkpoint != checkpoints_.end()) {
      checkpoint->second(report.events);
    }
    // The flag still holds the state before this event, which gives an ended application one more
    // event. If event 40 ends it, event 41 goes to the same session and event 42 to a new one.
    if (endedBefore) {
      report.longestSession = std::max(report.longestSession, sessionLength);
      session = std::make_unique<Session>();
      // The count is lost with the old rules, so it is added first. New rules also forget the
      // objects tracked by address, which belonged to the old session.
      report.checks += rules.checks();
      rules = GuideRules{};
      sessionLength = 0;
      endedBefore = false;
      ++report.sessions;
    } else {
      endedBefore = session->stage().ended();
    }
  }
  // The loop adds a session's figures only when it replaces the session, so the last one is added
  // here, after a violation too.
  report.longestSession = std::max(report.longestSession, sessionLength);
  report.checks += rules.checks();
  return report;
}

std::vector<SoakEvent> SoakRunner::sessionEventsUpTo(std::uint64_t last) const {
  EventGenerator generator(seed_);
  auto session = std::make_unique<Session>();
  std::vector<SoakEvent> events;
  bool endedBefore = false;
  for (std::uint64_t i = 0; i <= last; ++i) {
    // The generator is handed the stage, so the events must be played here as well, not just drawn
    // from the seed.
    const SoakEvent event = generator.next(session->stage());
    events.push_back(event);
    try {
      session->play(event);
    } catch (...) {
      // The rules reported it; the run stops at `last` all the same.
    }
    // Leaving before the session change keeps the events even when `last` is the one that closes
    // its session.
    if (i == last) break;
    if (endedBefore) {
      session = std::make_unique<Session>();
      events.clear();
      endedBefore = false;
    } else {
      endedBefore = session->stage().ended();
    }
  }
  return events;
}

}  // namespace soak
