/*
 * Moves a clip between frames through arrive(), which updates the children, tells subscribers and
 * then runs the frame's action. Go-to calls, steps and playing ticks all lead there. Children,
 * handlers and actions may navigate again or remove the clip, so outdated work is recognised by
 * arrivals_ and onStage() and given up.
 */
#include "runtime/clip/Clip.h"

namespace rt {

Clip::Clip(const ObjectInit& init) : DisplayObject(init) {}

Clip::~Clip() = default;

void Clip::setFrameAction(int frame, std::function<void()> action) {
  actions_[frame] = std::move(action);
}

void Clip::goToAndHold(std::string_view label) {
  if (auto frame = kind().labelFrame(label)) goToFrameAndHold(*frame);
}

void Clip::goToAndPlay(std::string_view label) {
  if (auto frame = kind().labelFrame(label)) goToFrameAndPlay(*frame);
}

void Clip::goToFrameAndHold(int frame) {
  if (frame < 1 || frame > totalFrames()) return;
  // Set before arriving, so that the target frame's action can still change it.
  playing_ = false;
  arrive(frame);
}

void Clip::goToFrameAndPlay(int frame) {
  if (frame < 1 || frame > totalFrames()) return;
  playing_ = true;
  arrive(frame);
}

void Clip::stepBack() {
  if (frame_ > 1) goToFrameAndHold(frame_ - 1);
}

void Clip::stepForward() {
  if (frame_ < totalFrames()) goToFrameAndHold(frame_ + 1);
}

DisplayObject* Clip::child(std::string_view name) const {
  // Anonymous children have empty names, so an empty search would otherwise match one of them.
  if (name.empty()) return nullptr;
  for (const auto& c : children_) {
    if (c->name() == name) return c.get();
  }
  return nullptr;
}

Rect Clip::bounds() const {
  Rect area = DisplayObject::bounds();
  for (const auto& c : children_) {
    if (c->visible()) area = area.united(c->transform().apply(c->bounds()));
  }
  return area;
}

void Clip::start() { arrive(1); }

void Clip::advance() {
  if (!playing_ || totalFrames() <= 1) {
    dispatch(Event{EventType::FrameConstructed, this});
    return;
  }
  // The last frame wraps around: with 5 frames, 4 leads to 5 and 5 to 1.
  arrive(frame_ == totalFrames() ? 1 : frame_ + 1);
}

void Clip::arrive(int frame) {
  // An action or handler below may take this clip off the display list; keep it alive until the
  // arrival has unwound.
  auto keep = shared_from_this();
  frame_ = frame;
  // If a handler navigates during arrival 3, the nested call raises arrivals_ to 4; the outer call
  // still holds 3 and skips its action.
  const unsigned arrival = ++arrivals_;
  auto superseded = [&] { return arrival != arrivals_ || !onStage(); };
  if (!syncChildren() || superseded()) return;
  dispatch(Event{EventType::FrameConstructed, this});
  if (superseded()) return;
  auto action = actions_.find(frame);
  if (action != actions_.end()) {
    // Runs a copy, because the action may replace its own entry in actions_ while it runs.
    auto run = action->second;
    run();
  }
}

bool Clip::syncChildren() {
  const unsigned arrival = arrivals_;
  // Goes backwards so that an erase does not shift the indexes still to be visited.
  for (std::size_t i = children_.size(); i-- > 0;) {
    if (!children_[i]->placement()->frames.contains(frame_)) removeChildAt(i);
  }
  std::size_t at = 0;
  // Children follow the order of the placements. With A and C present and B due between them, A is
  // kept, B is inserted at index 1 and C is then matched at 2. Kept children retain their state.
  for (const Placement& placement : kind().placements) {
    if (!placement.frames.contains(frame_)) continue;
    if (at < children_.size() && children_[at]->placement() == &placement) {
      ++at;
      continue;
    }
    auto created = displayList().create(placement, this);
    if (!created) continue;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), created);
    ++at;
    if (auto* clip = dynamic_cast<Clip*>(created.get())) {
      clip->start();
    } else {
      created->dispatch(Event{EventType::FrameConstructed, created.get()});
    }
    // Starting the child may have moved or removed this clip; children_ may then have changed, so
    // `at` can no longer be relied on.
    if (arrival != arrivals_ || !onStage()) return false;
  }
  return true;
}

void Clip::removeChildAt(std::size_t index) {
  // This reference keeps the child alive after the erase, until leaveStage() has run.
  auto leaving = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  leaving->leaveStage();
}

void Clip::leaveStage() {
  DisplayObject::leaveStage();
  for (const auto& c : children_) c->leaveStage();
}

}  // namespace rt
