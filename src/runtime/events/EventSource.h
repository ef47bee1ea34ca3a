#pragma once

#include <optional>
#include <vector>

#include "runtime/events/Handler.h"

namespace rt {

// Subscriptions of one object. Handlers run by descending priority, then in subscription order.
// A handler already subscribed to the same event type is not added again. Subscriptions are never
// removed: they live as long as the object.
class EventSource {
 public:
  void subscribe(EventType type, Handler handler, int priority = 0);
  bool hasSubscribers(EventType type) const;
  std::size_t subscriberCount(EventType type) const;
  std::optional<int> priorityOf(EventType type, const HandlerKey& key) const;
  // The priorities of the handlers of `type`, in the order they run.
  std::vector<int> priorities(EventType type) const;

  // Runs the handlers that were subscribed when dispatching began. `alive` is checked after each
  // handler: a handler may remove the object that owns this source.
  template <class StillAlive>
  void dispatch(const Event& event, StillAlive alive) const {
    const auto snapshot = subscriptionsFor(event.type);
    for (const auto& call : snapshot) {
      if (!alive()) return;
      call(event);
    }
  }

 private:
  struct Subscription {
    EventType type;
    Handler handler;
    int priority;
  };
  std::vector<std::function<void(const Event&)>> subscriptionsFor(EventType type) const;

  std::vector<Subscription> subscriptions_;
};

}  // namespace rt
