/*
 * Keeps the subscriptions of all event types in one list, sorted by priority on insertion, so a
 * plain scan filtered by type yields handlers in running order.
 */
#include "runtime/events/EventSource.h"

#include <algorithm>

namespace rt {

void EventSource::subscribe(EventType type, Handler handler, int priority) {
  // Priority is not compared: subscribing a known handler again with another priority leaves it at
  // its first one.
  const bool known = std::any_of(subscriptions_.begin(), subscriptions_.end(), [&](const auto& s) {
    return s.type == type && s.handler.key == handler.key;
  });
  if (known) return;
  // Keep the list ordered by priority; equal priorities stay in subscription order.
  auto at = std::find_if(subscriptions_.begin(), subscriptions_.end(),
                         [&](const auto& s) { return s.priority < priority; });
  // With priorities 5, 0 in the list, a new 3 lands before the 0, and a new 0 goes to the end.
  subscriptions_.insert(at, Subscription{type, std::move(handler), priority});
}

bool EventSource::hasSubscribers(EventType type) const { return subscriberCount(type) > 0; }

std::size_t EventSource::subscriberCount(EventType type) const {
  return static_cast<std::size_t>(std::count_if(subscriptions_.begin(), subscriptions_.end(),
                                                [&](const auto& s) { return s.type == type; }));
}

std::optional<int> EventSource::priorityOf(EventType type, const HandlerKey& key) const {
  for (const auto& s : subscriptions_) {
    if (s.type == type && s.handler.key == key) return s.priority;
  }
  return std::nullopt;
}

std::vector<int> EventSource::priorities(EventType type) const {
  std::vector<int> out;
  for (const auto& s : subscriptions_) {
    if (s.type == type) out.push_back(s.priority);
  }
  return out;
}

// Copies the callables, so a handler that subscribes during dispatch may reallocate the list
// without disturbing the running loop.
std::vector<std::function<void(const Event&)>> EventSource::subscriptionsFor(EventType type) const {
  std::vector<std::function<void(const Event&)>> calls;
  for (const auto& s : subscriptions_) {
    if (s.type == type) calls.push_back(s.handler.call);
  }
  return calls;
}

}  // namespace rt
