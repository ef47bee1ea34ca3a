#pragma once

#include <functional>
#include <type_traits>

#include "runtime/events/Event.h"

namespace rt {

// Identifies a handler independently of the callable that wraps it, so that subscribing the same
// handler to the same source twice can be recognised and ignored.
struct HandlerKey {
  const void* object = nullptr;
  const void* method = nullptr;
  bool operator==(const HandlerKey&) const = default;
};

struct Handler {
  HandlerKey key;
  std::function<void(const Event&)> call;
};

namespace detail {
template <auto Method>
inline constexpr char kMethodTag = 0;
}

// A handler that calls `Method` on `object`; two handlers made from the same object and method
// are the same handler. The method takes either the event or nothing.
template <auto Method, class Object>
Handler handler(Object* object) {
  Handler h;
  h.key = {object, &detail::kMethodTag<Method>};
  h.call = [object](const Event& event) {
    if constexpr (std::is_invocable_v<decltype(Method), Object*, const Event&>) {
      (object->*Method)(event);
    } else {
      (void)event;
      (object->*Method)();
    }
  };
  return h;
}

// A handler made from a free or static function; the same function is the same handler.
template <auto Function>
Handler handler() {
  Handler h;
  h.key = {nullptr, &detail::kMethodTag<Function>};
  h.call = [](const Event& event) {
    if constexpr (std::is_invocable_v<decltype(Function), const Event&>) {
      Function(event);
    } else {
      (void)event;
      Function();
    }
  };
  return h;
}

}  // namespace rt
