#include "runtime/stage/ScreenFollow.h"

#include <algorithm>
#include <cmath>

#include "runtime/stage/Stage.h"

namespace rt {
namespace {

// The neighbour's guide asks nothing of the system: it is only drawn.
class SilentSystem : public System {
 public:
  void exitApplication(int) override {}
  void openUrl(std::string_view, std::string_view) override {}
};

SilentSystem& silentSystem() {
  static SilentSystem system;
  return system;
}

int signOf(double value) { return value > 0 ? 1 : value < 0 ? -1 : 0; }

double easeOut(double t) { return 1 - std::pow(1 - t, 3); }

// How far a rubber band gives: it approaches this share of the stage's width, never reaching it.
constexpr double kRubberShare = 0.08;

}  // namespace

ScreenFollow::ScreenFollow(Stage& stage) : stage_(stage) {}

ScreenFollow::~ScreenFollow() = default;

void ScreenFollow::follow(double travel, std::uint32_t ms) {
  nowMs_ = ms;
  if (phase_ == Phase::Sliding) finish();
  phase_ = Phase::Dragging;
  travel_ = travel;
  const int direction = signOf(travel);
  if (direction != 0) prepareNeighbour(direction);
}

void ScreenFollow::prepareNeighbour(int direction) {
  const Clip* shownRoot = stage_.root();
  if (!shownRoot) return;
  const int frame = shownRoot->currentFrame();
  if (frame == preparedFrame_ && direction == preparedDirection_) return;
  preparedFrame_ = frame;
  preparedDirection_ = direction;
  neighbourFrame_.reset();
  if (!neighbourStage_) {
    neighbourStage_ = std::make_unique<Stage>(stage_.layout(), stage_.registry(), silentSystem());
    neighbourStage_->start();
  }
  Clip* root = neighbourStage_->root();
  if (!root) return;
  // The neighbour stands where the stage stands, and the same swipe takes it on: wherever the
  // guide sends that swipe (past a return screen, to the cover), the neighbour is that screen.
  root->goToFrameAndHold(frame);
  neighbourStage_->dispatchSwipe(direction, 0);
  const int shown = root->currentFrame();
  if (shown != frame) neighbourFrame_ = shown;
}

std::optional<int> ScreenFollow::landing(int direction) {
  if (direction != 1 && direction != -1) return std::nullopt;
  prepareNeighbour(direction);
  return neighbourFrame_;
}

bool ScreenFollow::hasNeighbour(int direction) const {
  return direction != 0 && direction == preparedDirection_ && neighbourFrame_.has_value();
}

double ScreenFollow::drawnOffset(double travel) const {
  const double width = stage_.layout().width;
  if (hasNeighbour(signOf(travel))) return std::clamp(travel, -width, width);
  const double give = width * kRubberShare;
  return travel * give / (std::abs(travel) + give);
}

double ScreenFollow::offset() const {
  switch (phase_) {
    case Phase::Dragging:
      return drawnOffset(travel_);
    case Phase::Sliding: {
      const double elapsed = double(std::int32_t(nowMs_ - slideStartMs_));
      const double t = slideMs_ ? std::clamp(elapsed / slideMs_, 0.0, 1.0) : 1.0;
      return slideFrom_ + (slideTo_ - slideFrom_) * easeOut(t);
    }
    case Phase::Idle:
      break;
  }
  return 0;
}

const Stage* ScreenFollow::neighbour() const {
  const bool shown = phase_ == Phase::Dragging  ? hasNeighbour(signOf(travel_))
                     : phase_ == Phase::Sliding ? slideShowsNeighbour_
                                                : false;
  return shown ? neighbourStage_.get() : nullptr;
}

std::optional<int> ScreenFollow::neighbourFrame() const {
  return neighbour() ? neighbourFrame_ : std::nullopt;
}

void ScreenFollow::release(std::optional<int> swipe, std::uint32_t ms) {
  nowMs_ = ms;
  if (phase_ != Phase::Dragging) {
    // Nothing moved with the finger: the swipe needs no slide.
    if (swipe) stage_.dispatchSwipe(*swipe, 0);
    return;
  }
  const double width = stage_.layout().width;
  const double from = offset();
  slideShowsNeighbour_ = neighbour() != nullptr;
  slideFrom_ = from;
  slideStartMs_ = ms;
  pendingSwipe_.reset();
  if (swipe && slideShowsNeighbour_ && *swipe == preparedDirection_) {
    slideTo_ = *swipe * width;
    slideMs_ = static_cast<std::uint32_t>(std::ceil(kSlideMs * std::abs(slideTo_ - from) / width));
    pendingSwipe_ = swipe;
  } else {
    if (swipe) {
      // No neighbour to slide in: the swipe goes at once, and a screen it did not change springs
      // back from where the finger left it.
      const int before = stage_.root() ? stage_.root()->currentFrame() : 0;
      phase_ = Phase::Idle;
      stage_.dispatchSwipe(*swipe, 0);
      if (!stage_.root() || stage_.root()->currentFrame() != before) return;
      slideShowsNeighbour_ = false;
    }
    slideTo_ = 0;
    const double share = std::min(1.0, std::abs(from) / (width / 3));
    slideMs_ = static_cast<std::uint32_t>(std::ceil(kSpringBackMs * share));
  }
  phase_ = Phase::Sliding;
  advance(ms);
}

void ScreenFollow::advance(std::uint32_t ms) {
  nowMs_ = ms;
  if (phase_ == Phase::Dragging) {
    // The screen changed under the finger (an intro handing over): its neighbour changes too.
    if (preparedDirection_ != 0) prepareNeighbour(preparedDirection_);
    return;
  }
  if (phase_ == Phase::Sliding && std::int32_t(ms - slideStartMs_) >= std::int32_t(slideMs_)) {
    deliver();
  }
}

void ScreenFollow::finish() {
  if (phase_ == Phase::Sliding) deliver();
}

void ScreenFollow::deliver() {
  phase_ = Phase::Idle;
  const auto swipe = pendingSwipe_;
  pendingSwipe_.reset();
  if (swipe) stage_.dispatchSwipe(*swipe, 0);
}

void ScreenFollow::visitNeighbours(const std::function<void(const Stage&)>& visit) {
  if (phase_ != Phase::Idle || !stage_.root() || stage_.ended()) return;
  // The next screen first: the drag a reader most likely makes wants it soonest.
  for (const int direction : {-1, 1}) {
    if (landing(direction)) visit(*neighbourStage_);
  }
}

void ScreenFollow::reset() {
  phase_ = Phase::Idle;
  pendingSwipe_.reset();
}

}  // namespace rt
