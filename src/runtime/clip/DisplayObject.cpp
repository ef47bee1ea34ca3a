/*
 * Works out an object's place and extent from the layout data, reading the current frame at each
 * call instead of storing results. It also guards event dispatch against handlers that take the
 * object off the list, using the flag that leaveStage() clears.
 */
#include "runtime/clip/DisplayObject.h"

#include "runtime/clip/Clip.h"

namespace rt {

DisplayObject::DisplayObject(const ObjectInit& init)
    : list_(init.list), kind_(init.kind), parent_(init.parent), placement_(init.placement) {}

const std::string& DisplayObject::name() const {
  // Static, so that the returned reference stays valid.
  static const std::string kAnonymous;
  return placement_ ? placement_->instanceName : kAnonymous;
}

const std::vector<std::shared_ptr<DisplayObject>>& DisplayObject::children() const {
  static const std::vector<std::shared_ptr<DisplayObject>> kNone;
  return kNone;
}

void DisplayObject::advance() { dispatch(Event{EventType::FrameConstructed, this}); }

Clip* DisplayObject::root() const { return onStage_ ? list_->root() : nullptr; }

Transform DisplayObject::transform() const {
  if (!placement_) return {};
  Transform t{placement_->position.x, placement_->position.y, placement_->scale, 1};
  // Placement motion follows the parent's frame, not this object's own. Offsets add and scales
  // multiply: x 10 with a motion of 5 gives 15, scale 2 with 0.5 gives 1.
  if (placement_->motion && parent_) {
    const Transform m = placement_->motion->at(parent_->currentFrame());
    t.x += m.x;
    t.y += m.y;
    t.scale *= m.scale;
    t.alpha *= m.alpha;
  }
  return t;
}

Transform DisplayObject::textTransform(std::string_view blockName) const {
  auto motion = kind_->textMotions.find(blockName);
  return motion == kind_->textMotions.end() ? Transform{} : motion->second->at(currentFrame());
}

Rect DisplayObject::bounds() const {
  Rect area;
  const int frame = currentFrame();
  for (const auto& picture : kind_->pictures) {
    if (!picture.frames.contains(frame)) continue;
    Rect r = picture.rect;
    // Picture motion follows this object's own frame, unlike the placement's motion.
    if (picture.motion) r = picture.motion->at(frame).apply(r);
    area = area.united(r);
  }
  if (text_) area = area.united(text_->area(*this));
  return area;
}

void DisplayObject::dispatch(const Event& event) {
  auto self = weak_from_this();
  // Holds the object while handlers run, even if one removes it; the cleared onStage_ then stops
  // the dispatch. shared_from_this() needs an owning shared_ptr, so a constructor must not
  // dispatch.
  auto keep = shared_from_this();
  events_.dispatch(event, [&] { return !self.expired() && onStage_; });
}

void DisplayObject::leaveStage() { onStage_ = false; }

}  // namespace rt
