// A random-input soak of the whole guide: seeded events through the real input paths, with every
// rule checked after every event. PG_SOAK_EVENTS sets the events per seed (5000 unless set) and
// PG_SOAK_SEEDS the seeds (comma separated; 1,2,3,4 unless set), PG_SOAK_DRAW_EVERY how often the
// stage is drawn (every 1000 events unless set; 0 never); scripts/soak.sh runs a long one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>

#include "soak/ResidentMemory.h"
#include "soak/Shrinker.h"
#include "soak/SoakRunner.h"
#include "soak/StageQueries.h"

namespace {

using soak::SoakEvent;

// Text that does not start with a number reads as 0, and the run then plays no events.
std::uint64_t eventsPerSeed() {
  const char* text = std::getenv("PG_SOAK_EVENTS");
  return text ? std::strtoull(text, nullptr, 10) : 5000;
}

// Unlike the two numeric settings, a seed that is no number does not read as 0: std::stoull throws
// and the test fails.
std::vector<std::uint64_t> seeds() {
  const char* text = std::getenv("PG_SOAK_SEEDS");
  std::vector<std::uint64_t> out;
  std::istringstream in(text ? text : "1,2,3,4");
  for (std::string seed; std::getline(in, seed, ',');) out.push_back(std::stoull(seed));
  return out;
}

// Text that does not start with a number reads as 0 here as well, which turns drawing off.
std::uint64_t drawEvery() {
  const char* text = std::getenv("PG_SOAK_DRAW_EVERY");
  return text ? std::strtoull(text, nullptr, 10) : 1000;
}

double mebibytes(std::size_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// Called after a failed run too; the event count then includes the event that broke the rule.
void printReport(std::uint64_t seed, const soak::SoakReport& report) {
  std::cout << "soak seed " << seed << ": " << report.events << " events, " << report.checks
            << " rule checks, " << report.sessions << " sessions (longest " << report.longestSession
            << " events), " << report.framesShown.size() << " of 128 screens shown, "
            << report.swipesMoved << " swipes moved a screen, " << report.linksOpened
            << " links opened, " << report.draws << " draws\n  clicks:";
  for (const auto& [path, count] : report.clicks) std::cout << " " << path << "=" << count;
  std::cout << "\n";
}

// Each seed gets a runner of its own, and ADD_FAILURE records a violation without ending the test,
// so the remaining seeds still run.
TEST(Soak, EveryRuleHoldsAfterEveryRandomEvent) {
  const std::uint64_t events = eventsPerSeed();
  for (const std::uint64_t seed : seeds()) {
    std::cout << "soak seed " << seed << ": " << events << " events" << std::endl;
    soak::SoakRunner runner(seed, events);
    runner.drawEvery(drawEvery());
    // Memory is printed at 10,000 and 100,000 events and then at each full million: a run of
    // 2,500,000 adds marks at 1,000,000 and 2,000,000. A mark beyond the run's length is not
    // reached, so 5000 events print no memory line.
    std::vector<std::uint64_t> marks{10'000, 100'000};
    for (std::uint64_t mark = 1'000'000; mark <= events; mark += 1'000'000) marks.push_back(mark);
    for (const std::uint64_t mark : marks) {
      runner.at(mark, [seed](std::uint64_t done) {
        std::cout << "soak seed " << seed << ": resident memory after " << done
                  << " events: " << mebibytes(soak::residentBytes()) << " MiB (heap in use "
                  << mebibytes(soak::heapInUseBytes()) << " MiB)" << std::endl;
      });
    }
    const auto report = runner.run();
    printReport(seed, report);
    if (const auto& failure = report.failure) {
      // Events are counted from 0, so a failure at event 41 needs PG_SOAK_EVENTS=42 for that event
      // to run again.
      ADD_FAILURE() << "seed " << seed << ", event " << failure->event << ": rule "
                    << failure->violation.rule << " broken: " << failure->violation.detail
                    << "\nReproduce with PG_SOAK_SEEDS=" << seed
                    << " PG_SOAK_EVENTS=" << failure->event + 1 << "; the session's "
                    << failure->sessionPrefix.size() << " events "
                    << (failure->reproduced ? "break it again from a fresh start"
                                            : "do NOT break it again from a fresh start")
                    << "; shrunk to these " << failure->shrunk.size() << ":\n"
                    << soak::replayScript(failure->shrunk);
    }
  }
}

// The events of a replay script (ticks, taps, swipes and drags only).
std::vector<SoakEvent> eventsOf(std::string_view script) {
  std::vector<SoakEvent> events;
  for (const auto& line : replay::parseScript(script)) {
    std::visit(
        [&](const auto& command) {
          // A command that is no alternative of SoakEvent is dropped without a message. Naming the
          // alternative in the call below builds exactly the parsed type, not one reached by
          // conversion.
          if constexpr (std::is_constructible_v<SoakEvent, decltype(command)>) {
            events.emplace_back(std::in_place_type<std::decay_t<decltype(command)>>, command);
          }
        },
        line.command);
  }
  return events;
}

// The rules are no tautology: each fault below, forced on the guide between an event and its
// check, is reported as the rule it breaks.
struct InjectedFault {
  // Becomes part of the gtest name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* setUp;  // replay script run first, breaking no rule
  const char* event;  // the event the fault follows
  std::function<void(rt::Stage&)> fault;
  const char* rule;
};

// gtest finds this by argument-dependent lookup and prints the name instead of the struct's raw
// bytes.
void PrintTo(const InjectedFault& c, std::ostream* os) { *os << c.name; }

class SoakRules : public ::testing::TestWithParam<InjectedFault> {};

// The set-up runs under the same rules, so a violation there fails the case before the fault is
// tried. The last event then goes through before(), play() and after() as in a real run, with the
// fault put in ahead of after(). No failure message is passed, because an exception from play()
// would end the test itself.
TEST_P(SoakRules, ReportTheFaultAsTheRuleItBreaks) {
  const auto& c = GetParam();
  soak::Session session;
  soak::GuideRules rules;
  for (const auto& event : eventsOf(c.setUp)) {
    rules.before(session, event);
    session.play(event);
    ASSERT_FALSE(rules.after(session, event, std::nullopt)) << soak::replayLine(event);
  }
  // Only the first event of the line is used; at() throws if the script gave none.
  const SoakEvent event = eventsOf(c.event).at(0);
  rules.before(session, event);
  session.play(event);
  c.fault(session.stage());
  const auto violation = rules.after(session, event, std::nullopt);
  ASSERT_TRUE(violation) << c.name;
  // Some violation is not enough: after() returns a single one, and a fault that tripped another
  // rule first would show here.
  EXPECT_EQ(violation->rule, c.rule) << violation->detail;
}

// The pointer is not checked, so the stage must have a root clip.
rt::Clip& root(rt::Stage& stage) { return *stage.root(); }

// An empty set-up lets the event meet a new session. In swipe_moves_two_screens the first swipe is
// set-up and must pass; the second is followed by an extra stepForward, which one-swipe-one-screen
// has to report. Set-up lines are parted by \n, as in cancel_leaves_overlay_shown, which first
// taps feh1 and then btnexit.
INSTANTIATE_TEST_SUITE_P(
    Faults, SoakRules,
    ::testing::Values(
        InjectedFault{"overlay_shown_on_arrival", "", "swipe -1",
                      [](rt::Stage& s) { soak::rootChild(s, "zek")->show(); },
                      "main-screen-arrival-hides-overlay"},
        InjectedFault{"a_tick_moves_the_sequence", "", "tick",
                      [](rt::Stage& s) { root(s).goToFrameAndHold(5); },
                      "ticks-move-only-by-the-intro"},
        InjectedFault{"swipe_moves_two_screens", "swipe -1", "swipe -1",
                      [](rt::Stage& s) { root(s).stepForward(); }, "one-swipe-one-screen"},
        InjectedFault{"link_opened_unasked", "", "tap 10,10",
                      [](rt::Stage& s) { s.system().openUrl("http://example.org/", "_blank"); },
                      "link-opens-once-when-armed"},
        InjectedFault{"sequence_left_playing", "", "tick", [](rt::Stage& s) { root(s).play(); },
                      "main-sequence-held"},
        InjectedFault{"exit_from_the_cover", "", "tap 10,10",
                      [](rt::Stage& s) { s.exitApplication(0); }, "exit-only-by-the-overlay"},
        InjectedFault{"dead_menu_button_opens", "tap feh1", "tap mvifeh_16/button_tal",
                      [](rt::Stage& s) { root(s).goToAndHold("tal"); },
                      "menu-dead-before-frame-11"},
        InjectedFault{"cancel_leaves_overlay_shown", "tap feh1\ntap btnexit", "tap zek/btn2n",
                      [](rt::Stage& s) { soak::rootChild(s, "zek")->show(); },
                      "overlay-state-table"},
        InjectedFault{"input_back_to_touch", "", "swipe 0",
                      [](rt::Stage& s) { s.setInputMode(rt::InputMode::Touch); }, "gesture-input"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SoakShrinker, FindsAShortRunThatStillFails) {
  // Fails when a tap on the cover button is followed, later, by a swipe toward the left.
  const auto fails = [](const std::vector<SoakEvent>& events) {
    // The flag stays set once the tap is seen, so a swipe ahead of the tap does not count, and one
    // at any distance after it does.
    bool tapped = false;
    for (const auto& e : events) {
      if (const auto* tap = std::get_if<replay::TapPathCommand>(&e)) tapped |= tap->path == "feh1";
      const auto* swipe = std::get_if<replay::SwipeCommand>(&e);
      if (tapped && swipe && swipe->offsetX == -1) return true;
    }
    return false;
  };
  // The script holds 50 + 1 + 30 + 2 = 83 events, with the tap 33rd from the end. Tails of up to
  // 32 events therefore miss it and pass, and the tail of 64 is the first to fail; the chunk pass
  // then has to remove the rest.
  std::string script;
  for (int i = 0; i < 50; ++i) script += "tick " + std::to_string(i + 1) + "\n";
  script += "tap feh1\n";
  for (int i = 0; i < 30; ++i) script += "swipe 1\n";
  script += "swipe -1\ntick 7\n";
  const auto events = eventsOf(script);
  // The budget is not reached: the tails take 7 tries, and chunks of 32 down to 1 over 64 events
  // take at most 126.
  soak::Shrinker shrinker(fails, 1000);
  // The text must match exactly. Without either of these two events the predicate is false, so no
  // shorter run exists.
  EXPECT_EQ(soak::replayScript(shrinker.shrink(events)), "tap feh1\nswipe -1\n");
}

}  // namespace
