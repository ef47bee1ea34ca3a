/*
 * Checks how an event source stores handlers and in what order it calls them. A handler pairs a
 * key, made of an object and a tag address, with a callable; the key alone decides whether two
 * subscriptions are the same. Dispatch takes a predicate that tells whether to go on to further
 * handlers.
 */
#include <gtest/gtest.h>

#include "runtime/events/EventSource.h"

namespace {

struct Recorder {
  std::vector<std::string>* log;
  void first() { log->push_back("first"); }
  void second() { log->push_back("second"); }
};

TEST(EventSource, SubscribingTheSameHandlerTwiceHasNoFurtherEffect) {
  std::vector<std::string> log;
  Recorder r{&log};
  rt::EventSource source;
  source.subscribe(rt::EventType::Click, rt::handler<&Recorder::first>(&r));
  // The repeat is ignored as a whole, its priority of 5 included, so the first subscription's 0
  // stands. The Swipe subscription below has the same key but is kept apart by event type.
  source.subscribe(rt::EventType::Click, rt::handler<&Recorder::first>(&r), 5);
  source.subscribe(rt::EventType::Swipe, rt::handler<&Recorder::first>(&r));
  EXPECT_EQ(source.subscriberCount(rt::EventType::Click), 1u);
  EXPECT_EQ(source.priorityOf(rt::EventType::Click, rt::handler<&Recorder::first>(&r).key), 0);
  source.dispatch(rt::Event{rt::EventType::Click}, [] { return true; });
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST(EventSource, SameMethodOnAnotherObjectIsAnotherHandler) {
  std::vector<std::string> log;
  Recorder a{&log}, b{&log};
  rt::EventSource source;
  source.subscribe(rt::EventType::Click, rt::handler<&Recorder::first>(&a));
  source.subscribe(rt::EventType::Click, rt::handler<&Recorder::first>(&b));
  source.subscribe(rt::EventType::Click, rt::handler<&Recorder::second>(&a));
  EXPECT_EQ(source.subscriberCount(rt::EventType::Click), 3u);
}

TEST(EventSource, HigherPriorityRunsFirstThenSubscriptionOrder) {
  std::vector<std::string> log;
  rt::EventSource source;
  auto named = [&](const char* name, int tag) {
    rt::Handler h;
    static int tags[8];
    // Each tag gives a distinct address and so a distinct key; with equal keys the later handlers
    // would be taken for repeats. The tag must stay within 0-7.
    h.key = {nullptr, &tags[tag]};
    h.call = [&log, name](const rt::Event&) { log.push_back(name); };
    return h;
  };
  source.subscribe(rt::EventType::Click, named("a0", 0));
  source.subscribe(rt::EventType::Click, named("b1", 1), 1);
  source.subscribe(rt::EventType::Click, named("c0", 2));
  source.subscribe(rt::EventType::Click, named("d1", 3), 1);
  source.subscribe(rt::EventType::Click, named("e-1", 4), -1);
  source.dispatch(rt::Event{rt::EventType::Click}, [] { return true; });
  EXPECT_EQ(log, (std::vector<std::string>{"b1", "d1", "a0", "c0", "e-1"}));
}

TEST(EventSource, DispatchStopsOnceTheOwnerIsGone) {
  int calls = 0;
  bool alive = true;
  rt::EventSource source;
  static int tags[2];
  // Both handlers have the default priority, so this one runs first. It clears alive, the
  // predicate then returns false, and calls stays at 1.
  source.subscribe(rt::EventType::Click, {{nullptr, &tags[0]}, [&](const rt::Event&) {
                                            ++calls;
                                            alive = false;
                                          }});
  source.subscribe(rt::EventType::Click, {{nullptr, &tags[1]}, [&](const rt::Event&) { ++calls; }});
  source.dispatch(rt::Event{rt::EventType::Click}, [&] { return alive; });
  EXPECT_EQ(calls, 1);
}

}  // namespace
