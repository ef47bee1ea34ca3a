#include "runtime/stage/PointerInput.h"

#include <algorithm>

#include "runtime/clip/Button.h"
#include "runtime/input/HitTest.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"

namespace rt {

PointerInput::PointerInput(Stage& stage)
    : stage_(stage), recognizer_(stage.layout().width), follow_(stage) {}

// The right and bottom edges are outside: at width 800, x = 799.5 is on the stage and x = 800 is
// not.
bool PointerInput::onStage(Point at) const {
  const Layout& layout = stage_.layout();
  return at.x >= 0 && at.y >= 0 && at.x < layout.width && at.y < layout.height;
}

namespace {

// A press holds its target weakly, so it does not keep alive an object that is dropped meanwhile.
std::weak_ptr<DisplayObject> weakOf(DisplayObject* object) {
  return object ? object->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

}  // namespace

void PointerInput::pointerDown(int id, Point at, std::uint32_t ms) {
  if (stage_.ended() || presses_.count(id)) return;
  if (id == kMouse) mouseOver_.reset();
  if (dragger_) {
    // The gesture belongs to the pointer that drags: this one only rests on the glass.
    Press& press = presses_.emplace(id, Press{FingerTrack(at, ms), {}, {}}).first->second;
    press.bystander = true;
    return;
  }
  // A screen still sliding arrives before anything new is touched.
  follow_.finish();
  if (stage_.ended()) return;
  // A press in a letterbox bar hits nothing; it may still drag the screen.
  HitTarget target = onStage(at) && stage_.root() ? hitTest(*stage_.root(), at) : HitTarget{};
  presses_.emplace(
      id, Press{FingerTrack(at, ms), weakOf(target.object), std::string(target.fieldName)});
  updateButtonStates();
}

void PointerInput::pointerMove(int id, Point at, std::uint32_t ms) {
  if (stage_.ended()) return;
  auto found = presses_.find(id);
  if (found == presses_.end()) {
    if (id != kMouse) return;
    // Only a mouse rests on a button without pressing it.
    mouseOver_ = at;
    updateButtonStates();
    return;
  }
  Press& press = found->second;
  press.track.moveTo(at, ms);
  if (press.bystander) return;
  if (!dragger_ && stage_.inputMode() == InputMode::Gesture &&
      recognizer_.draggingSideways(press.track.start(), at)) {
    dragger_ = id;
    makeBystanders(id);
  }
  if (dragger_ == id) follow_.follow(at.x - press.track.start().x, ms);
  updateButtonStates();
}

void PointerInput::pointerUp(int id, Point at, std::uint32_t ms) {
  if (stage_.ended()) return;
  auto found = presses_.find(id);
  if (found == presses_.end()) return;
  Press press = std::move(found->second);
  presses_.erase(found);
  if (id == kMouse) mouseOver_ = at;
  if (press.bystander) {
    updateButtonStates();
    return;
  }
  press.track.moveTo(at, ms);
  const bool gesture = stage_.inputMode() == InputMode::Gesture;
  const bool dragged = dragger_ == id;
  if (dragged) dragger_.reset();
  // The pointer that moved the screen, or one that swipes while none does, never clicks.
  std::optional<int> swipe;
  if (gesture) swipe = recognizer_.recognise(press.track);
  // In gesture mode a drag sideways is no tap, swipe or not.
  const bool sideways = gesture && recognizer_.draggingSideways(press.track.start(), at);
  if (dragged || swipe) {
    // The gesture has had its one change of screen.
    makeBystanders(std::nullopt);
    follow_.release(swipe, ms);
  } else if (!press.spent && !sideways) {
    click(press, at, ms);
  }
  updateButtonStates();
}

void PointerInput::makeBystanders(std::optional<int> owner) {
  for (auto& [id, press] : presses_) {
    if (id != owner) press.bystander = true;
  }
}

void PointerInput::click(const Press& press, Point at, std::uint32_t ms) {
  auto pressed = press.target.lock();
  if (!pressed) {
    if (tapFilter_ && onStage(at)) tapFilter_(nullptr, {}, at, ms);
    return;
  }
  if (!pressed->onStage()) return;
  HitTarget released = onStage(at) && stage_.root() ? hitTest(*stage_.root(), at) : HitTarget{};
  if (released.object != pressed.get() || released.fieldName != press.field) return;
  if (tapFilter_ && !tapFilter_(pressed.get(), press.field, at, ms)) return;
  // Other pointers on the same target have had their click.
  for (auto& [id, other] : presses_) {
    if (other.target.lock() == pressed && other.field == press.field) other.spent = true;
  }
  const Event click{EventType::Click, pressed.get()};
  if (press.field.empty()) {
    pressed->dispatch(click);
    return;
  }
  auto* field = text::FieldTextService::shared().field(*pressed, press.field);
  if (!field) return;
  field->events().dispatch(click, [&] { return pressed->onStage(); });
}

void PointerInput::cancel(int id, std::uint32_t ms) {
  if (id == kMouse) mouseOver_.reset();
  if (presses_.erase(id) && dragger_ == id) {
    dragger_.reset();
    follow_.release(std::nullopt, ms);
  }
  updateButtonStates();
}

void PointerInput::cancel() {
  presses_.clear();
  dragger_.reset();
  mouseOver_.reset();
  // Unlike finish(), this drops a slide's pending swipe undelivered.
  follow_.reset();
  updateButtonStates();
}

void PointerInput::updateButtonStates() {
  std::vector<std::pair<Button*, int>> wanted;
  auto buttonAt = [&](Point at) -> Button* {
    if (!onStage(at) || !stage_.root()) return nullptr;
    return dynamic_cast<Button*>(hitTest(*stage_.root(), at).object);
  };
  if (!stage_.ended()) {
    for (const auto& [id, press] : presses_) {
      if (press.spent || press.bystander || dragger_ == id) continue;
      // A pressed button looks down while its pointer is on it.
      auto* button = dynamic_cast<Button*>(press.target.lock().get());
      if (button && buttonAt(press.track.at()) == button)
        wanted.emplace_back(button, Button::kDown);
    }
    if (mouseOver_ && !presses_.count(kMouse)) {
      Button* under = buttonAt(*mouseOver_);
      const bool down = std::any_of(wanted.begin(), wanted.end(),
                                    [&](const auto& entry) { return entry.first == under; });
      if (under && !down) wanted.emplace_back(under, Button::kOver);
    }
  }
  for (const auto& weak : lit_) {
    auto button = weak.lock();
    if (!button) continue;
    const bool still = std::any_of(wanted.begin(), wanted.end(),
                                   [&](const auto& entry) { return entry.first == button.get(); });
    if (!still) button->setState(Button::kUp);
  }
  lit_.clear();
  for (const auto& [button, state] : wanted) {
    button->setState(state);
    lit_.push_back(std::static_pointer_cast<Button>(button->shared_from_this()));
  }
}

}  // namespace rt
