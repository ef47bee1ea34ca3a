/*
 * Searches the display tree depth first for the object that takes a point, converting the point to
 * each object's own coordinates on the way down. Inside a clip, children come before its text
 * fields, then its own click area, then its solid pictures; the first hit ends the search.
 */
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
  // A scale of zero cannot be inverted.
  if (t.scale <= 0) return {};
  const Point local = t.invert(point);

  // A button answers for itself alone; its children are not searched.
  if (object.isButton()) {
    return static_cast<const Button&>(object).hitArea().contains(local) ? HitTarget{&object, {}}
                                                                        : HitTarget{};
  }
  const auto& children = object.children();
  // Runs backwards so that the last child is asked first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (HitTarget hit = hitObject(**it, local)) return hit;
  }
  const auto& fields = text::FieldTextService::shared();
  const auto shown = fields.displayed(object);
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    const auto& block = **it;
    const Rect box = object.textTransform(block.instanceName).apply(block.box);
    if (block.field && block.field->events().hasSubscribers(EventType::Click) &&
        box.contains(local)) {
      return HitTarget{&object, block.instanceName};
    }
  }
  if (object.events().hasSubscribers(EventType::Click) && object.bounds().contains(local)) {
    return HitTarget{&object, {}};
  }
  // A solid picture stops the pointer here: the clip takes it, with or without subscribers.
  for (const auto& picture : object.kind().pictures) {
    // Order does not matter here, since a hit on one picture or another names the same clip.
    if (!picture.solid || !picture.frames.contains(object.currentFrame())) continue;
    Rect r = picture.rect;
    if (picture.motion) r = picture.motion->at(object.currentFrame()).apply(r);
    if (r.contains(local)) return HitTarget{&object, {}};
  }
  return {};
}

}  // namespace

HitTarget hitTest(Clip& root, Point point) { return hitObject(root, point); }

}  // namespace rt
