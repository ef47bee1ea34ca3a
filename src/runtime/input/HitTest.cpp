#include "runtime/input/HitTest.h"

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/text/TextService.h"

namespace rt {
namespace {

// `point` is in the coordinates of `object`'s parent.
HitTarget hitObject(DisplayObject& object, Point point) {
  if (!object.visible()) return {};
  const Transform t = object.transform();
  if (t.scale <= 0) return {};
  const Point local = t.invert(point);

  if (auto* button = dynamic_cast<Button*>(&object)) {
    return button->hitArea().contains(local) ? HitTarget{button, {}} : HitTarget{};
  }
  auto& clip = static_cast<Clip&>(object);
  const auto& children = clip.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (HitTarget hit = hitObject(**it, local)) return hit;
  }
  const auto& fields = text::FieldTextService::shared();
  const auto shown = fields.displayed(clip);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const auto& block = **it;
    const Rect box = clip.textTransform(block.instanceName).apply(block.box);
    if (block.field && block.field->events().hasSubscribers(EventType::Click) &&
        box.contains(local)) {
      return HitTarget{&clip, block.instanceName};
    }
  }
  if (clip.events().hasSubscribers(EventType::Click) && clip.bounds().contains(local)) {
    return HitTarget{&clip, {}};
  }
  // A solid picture stops the pointer here: the clip takes it, with or without subscribers.
  for (const auto& picture : clip.kind().pictures) {
    if (!picture.solid || !picture.frames.contains(clip.currentFrame())) continue;
    Rect r = picture.rect;
    if (picture.motion) r = picture.motion->at(clip.currentFrame()).apply(r);
    if (r.contains(local)) return HitTarget{&clip, {}};
  }
  return {};
}

}  // namespace

HitTarget hitTest(Clip& root, Point point) { return hitObject(root, point); }

}  // namespace rt
