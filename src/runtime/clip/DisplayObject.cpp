#include "runtime/clip/DisplayObject.h"

#include "runtime/clip/Clip.h"
#include "runtime/clip/Stage.h"
#include "runtime/text/TextService.h"

namespace rt {

DisplayObject::DisplayObject(const ObjectInit& init)
    : stage_(init.stage), kind_(init.kind), parent_(init.parent), placement_(init.placement) {}

DisplayObject::~DisplayObject() {
  text::StaticTextService::shared().forget(*this);
  text::FieldTextService::shared().forget(*this);
}

const std::string& DisplayObject::name() const {
  static const std::string kAnonymous;
  return placement_ ? placement_->instanceName : kAnonymous;
}

Clip* DisplayObject::root() const { return onStage_ ? stage_->root() : nullptr; }

Transform DisplayObject::transform() const {
  if (!placement_) return {};
  Transform t{placement_->position.x, placement_->position.y, placement_->scale, 1};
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
    if (picture.motion) r = picture.motion->at(frame).apply(r);
    area = area.united(r);
  }
  for (const auto* block : text::displayedBlocks(*this)) {
    area = area.united(textTransform(block->instanceName).apply(block->box));
  }
  return area;
}

void DisplayObject::dispatch(const Event& event) {
  auto self = weak_from_this();
  auto keep = shared_from_this();
  events_.dispatch(event, [&] { return !self.expired() && onStage_; });
}

void DisplayObject::leaveStage() { onStage_ = false; }

}  // namespace rt
