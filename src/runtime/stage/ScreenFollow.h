#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace rt {

class Stage;

// The screen under a finger that drags sideways in gesture mode. While the drag lasts, the stage's
// screen moves with the finger, one to one, and the screen a swipe would show slides in beside it,
// drawn by a second stage of the same guide that the swipe has taken there (so it looks as it does
// on arrival: pictures and first-frame text, entrances not yet played). That second stage is the
// one answer to where a swipe goes: a neighbouring screen, the main screen past a return screen,
// the cover. Only where a swipe changes nothing does the screen merely give a little (a rubber
// band).
//
// On release, a swipe toward a neighbour slides the rest of the way (eased, at most kSlideMs) and
// only then reaches the stage as the ordinary swipe, once; a swipe without a neighbour reaches the
// stage at once; anything else springs back. The guide sees nothing of the drag but that swipe.
class ScreenFollow {
 public:
  static constexpr std::uint32_t kSlideMs = 250;
  static constexpr std::uint32_t kSpringBackMs = 200;

  explicit ScreenFollow(Stage& stage);
  ~ScreenFollow();
  ScreenFollow(const ScreenFollow&) = delete;
  ScreenFollow& operator=(const ScreenFollow&) = delete;

  // A drag begins; `travel` is the finger's horizontal travel since its press, in stage units.
  void follow(double travel, std::uint32_t ms);
  // The finger lifts (or is lost); `swipe` is the recogniser's verdict on the whole drag.
  void release(std::optional<int> swipe, std::uint32_t ms);
  // Lets time pass: a slide moves on, and one that has arrived delivers its swipe.
  void advance(std::uint32_t ms);
  // A slide under way ends at once (its swipe delivered), as before new input.
  void finish();
  // Forgets the drag and any slide at once, delivering nothing.
  void reset();
  // The screen a swipe of `direction` (+1 or -1) from the screen shown now lands on, if it changes
  // the screen. The one decision of where a swipe goes: the neighbour a drag shows, and those
  // visitNeighbours() hands out, are that screen as it looks on arrival.
  std::optional<int> landing(int direction);
  // While nothing holds or moves the screen, makes each neighbour a drag could pull in, in turn,
  // and hands its stage to `visit` (which may draw it ahead, while the reader reads).
  void visitNeighbours(const std::function<void(const Stage&)>& visit);

  // Whether the screen is away from its place or a finger holds it.
  bool active() const { return phase_ != Phase::Idle; }
  bool dragging() const { return phase_ == Phase::Dragging; }
  // How far the stage's screen is drawn from its place, in stage units (+ toward the right).
  double offset() const;
  // The way the screen was last dragged: +1 toward the right, -1 toward the left.
  int direction() const { return preparedDirection_; }
  // The stage that shows the neighbouring screen beside it now, or null.
  const Stage* neighbour() const;
  // The frame of the outermost clip that the neighbour shows, while it is drawn.
  std::optional<int> neighbourFrame() const;
  std::uint32_t now() const { return nowMs_; }

 private:
  enum class Phase { Idle, Dragging, Sliding };

  void prepareNeighbour(int direction);
  bool hasNeighbour(int direction) const;
  double drawnOffset(double travel) const;
  void deliver();

  Stage& stage_;
  std::unique_ptr<Stage> neighbourStage_;
  Phase phase_ = Phase::Idle;
  double travel_ = 0;
  std::uint32_t nowMs_ = 0;
  // The neighbour shown: for which screen and direction it was made, and whether it is one.
  int preparedFrame_ = 0;
  int preparedDirection_ = 0;
  std::optional<int> neighbourFrame_;
  // A slide from `slideFrom_` to `slideTo_` after the release, then the swipe, if any.
  double slideFrom_ = 0;
  double slideTo_ = 0;
  std::uint32_t slideStartMs_ = 0;
  std::uint32_t slideMs_ = 0;
  std::optional<int> pendingSwipe_;
  bool slideShowsNeighbour_ = false;
};

}  // namespace rt
