#include "runtime/stage/Stage.h"

#include "runtime/system/Warning.h"

namespace rt {

Stage::Stage(const Layout& layout, const ClassRegistry& registry, System& system)
    : layout_(layout), registry_(registry), system_(system), input_(*this), sectionMarks_(layout) {
  input_.recognizer().assumeTablet(layout.width);
}

Stage::~Stage() {
  // The members still exist here, so objects can use the stage while they leave it.
  if (root_) root_->leaveStage();
}

void Stage::start() {
  const ClipKind* kind = layout_.find(layout_.rootClass);
  // An unknown root class leaves the stage empty, and a second call keeps the first root.
  if (!kind || root_) return;
  auto created = registry_.create(ObjectInit{this, kind, nullptr, nullptr});
  root_ = std::dynamic_pointer_cast<Clip>(created);
  if (root_) root_->start();
}

void Stage::tick() {
  if (ended_ || !root_) return;
  ++ticks_;
  // Weak references keep nothing alive that an earlier advance() drops; onStage() skips objects
  // removed but still held elsewhere.
  std::vector<std::weak_ptr<DisplayObject>> order;
  forEachObject([&](DisplayObject& object) { order.push_back(object.weak_from_this()); });
  for (const auto& entry : order) {
    if (ended_) return;
    auto object = entry.lock();
    if (!object || !object->onStage()) continue;
    object->advance();
  }
}

void Stage::dispatchSwipe(int offsetX, int offsetY) {
  if (ended_) return;
  events_.dispatch(Event{EventType::Swipe, nullptr, offsetX, offsetY}, [&] { return !ended_; });
}

void Stage::setFocus(DisplayObject* object) {
  focus_ = object ? object->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

DisplayObject* Stage::focus() const {
  auto object = focus_.lock();
  if (!object || !object->onStage()) return nullptr;
  for (const DisplayObject* at = object.get(); at; at = at->parent()) {
    if (!at->visible()) return nullptr;
  }
  return object.get();
}

void Stage::exitApplication(int status) {
  if (ended_) return;
  // Set before the calls below, so a nested request returns at the check above.
  ended_ = true;
  input_.cancel();
  system_.exitApplication(status);
}

void Stage::forEachObject(const std::function<void(DisplayObject&)>& visit) const {
  std::function<void(DisplayObject&)> walk = [&](DisplayObject& object) {
    visit(object);
    // Copy: a visitor must not see the list change under it.
    const auto children = object.children();
    for (const auto& child : children) walk(*child);
  };
  if (root_) walk(*root_);
}

std::shared_ptr<DisplayObject> Stage::create(const Placement& placement, Clip* parent) {
  const ClipKind* kind = layout_.find(placement.className);
  if (!kind) return nullptr;
  try {
    return registry_.create(ObjectInit{this, kind, parent, &placement});
  } catch (const std::exception& failure) {
    // insert() reports true only for a class name not seen before.
    if (reportedFailures_.insert(kind->className).second) {
      warn(kind->className + " left out: " + failure.what());
    }
  } catch (...) {
    if (reportedFailures_.insert(kind->className).second) {
      warn(kind->className + " left out: unknown failure");
    }
  }
  return nullptr;
}

}  // namespace rt
