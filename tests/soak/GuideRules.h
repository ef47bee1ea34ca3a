#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "soak/Session.h"

namespace soak {

// A rule that an event broke: the rule's name and what was seen.
struct Violation {
  std::string rule;
  std::string detail;
};

// The rules that hold after every event, whatever came before. `before` notes the state an event
// starts from and what the event will do to the pointer (a swipe, a click on which object);
// `after` checks the state it leaves.
class GuideRules {
 public:
  void before(Session& session, const SoakEvent& event);
  // `failure` is the message of an exception the event threw, if any.
  std::optional<Violation> after(Session& session, const SoakEvent& event,
                                 const std::optional<std::string>& failure);

  std::uint64_t checks() const { return checks_; }
  // The path of what the last event clicked, or empty.
  const std::string& clicked() const { return start_.clicked; }

 private:
  struct Start {
    int frame = 0;
    bool ended = false;
    bool overlayVisible = false;
    int menuFrame = 0;   // 0: no menu shown
    int aboutFrame = 0;  // 0: no about clip shown
    std::size_t opened = 0;
    std::optional<int> swipe;  // the offset the event delivers as a swipe
    std::string clicked;       // the path of the object or field the event clicks
    std::weak_ptr<rt::DisplayObject> clickedObject;
    std::string stateJson;  // kept once the application has ended
    // A tap in listen mode, or on its speaker control: listen mode's own two-tap rule decides
    // what it does, and its own tests check that.
    bool listening = false;
  };
  struct Tracked {
    std::weak_ptr<const rt::DisplayObject> object;
    std::size_t registrations = 0;
    bool revealed = false;  // a contact widget whose button was clicked
  };

  void predictPointer(Session& session, const SoakEvent& event);
  std::optional<int> expectedFrame(const SoakEvent& event) const;
  std::optional<Violation> checkNavigation(Session& session, const SoakEvent& event);
  std::optional<Violation> checkOverlayAndExit(Session& session);
  std::optional<Violation> checkLink(Session& session);
  std::optional<Violation> checkBlocks(Session& session);
  std::optional<Violation> checkObjectBlocks(const rt::DisplayObject& object);
  Tracked& tracked(const rt::DisplayObject& object);
  bool check(bool holds) {
    ++checks_;
    return holds;
  }

  Start start_;
  std::map<const rt::DisplayObject*, Tracked> tracked_;
  std::uint64_t checks_ = 0;
};

}  // namespace soak
