/*
 * Follows one press at a time and decides at its release whether it was a swipe, a click or
 * neither. Button looks are updated alongside from press_, so press_ must be set or cleared before
 * updateButtonStates runs. Targets and buttons are held weakly, because they may leave the stage
 * between two pointer events.
 */
#include "runtime/input/PointerInput.h"

#include "runtime/clip/Button.h"
#include "runtime/clip/Stage.h"
#include "runtime/input/HitTest.h"
#include "runtime/text/TextService.h"

namespace rt {
namespace {

std::weak_ptr<DisplayObject> weakOf(DisplayObject* object) {
  return object ? object->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

HitTarget targetAt(Stage& stage, Point at) {
  return stage.root() ? hitTest(*stage.root(), at) : HitTarget{};
}

}  // namespace

void PointerInput::pointerDown(int id, Point at, std::uint32_t ms) {
  if (stage_.ended()) return;
  if (press_) {
    press_->otherFinger = true;  // a second finger: no longer a one-finger gesture
    return;
  }
  HitTarget target = targetAt(stage_, at);
  press_ = Press{id, at, ms, weakOf(target.object), std::string(target.fieldName)};
  updateButtonStates(id, at);
}

void PointerInput::pointerMove(int id, Point at, std::uint32_t) {
  if (stage_.ended()) return;
  // During a press other pointers are ignored; without one, any pointer may move.
  if (press_ && press_->id != id) return;
  updateButtonStates(id, at);
}

void PointerInput::pointerUp(int id, Point at, std::uint32_t ms) {
  if (stage_.ended() || !press_ || press_->id != id) return;
  // Copied and cleared first, so the button update below sees no press and handlers run with none
  // pending.
  Press press = *press_;
  press_.reset();
  updateButtonStates(id, at);

  if (stage_.inputMode() == InputMode::Gesture && !press.otherFinger) {
    if (auto offset = recognizer_.recognise(press.start, press.startMs, at, ms)) {
      stage_.dispatchSwipe(*offset, 0);
      return;
    }
  }
  // The lock keeps the target alive through dispatch, even if a handler removes it from the stage.
  auto pressed = press.target.lock();
  if (!pressed || !pressed->onStage()) return;
  HitTarget released = targetAt(stage_, at);
  // Two fields of one container share the same object, so the field name must match too.
  if (released.object != pressed.get() || released.fieldName != press.field) return;
  const Event click{EventType::Click, pressed.get()};
  if (press.field.empty()) {
    pressed->dispatch(click);
    return;
  }
  auto* field = text::FieldTextService::shared().field(*pressed, press.field);
  if (!field) return;
  field->events().dispatch(click, [&] { return pressed->onStage(); });
}

void PointerInput::cancel() {
  press_.reset();
  setButtonState(pressedLook_, nullptr, Button::kUp);
  setButtonState(hovered_, nullptr, Button::kUp);
}

void PointerInput::updateButtonStates(int id, Point at) {
  auto* under = dynamic_cast<Button*>(targetAt(stage_, at).object);
  auto pressed = press_ ? press_->target.lock() : nullptr;
  if (press_) {
    // While pressed, only the pressed button changes its look: down while the pointer is on it.
    auto* pressedButton = dynamic_cast<Button*>(pressed.get());
    // Press button A and slide onto B: A goes up and B stays as it is; slide back and A goes down
    // again.
    setButtonState(pressedLook_, pressedButton,
                   pressedButton && under == pressedButton ? Button::kDown : Button::kUp);
    return;
  }
  // Must come before the hover update: a mouse released over its button sets it up here, then over
  // below. The other order would leave it up.
  setButtonState(pressedLook_, nullptr, Button::kUp);
  // Only a mouse rests on a button; a lifted finger leaves nothing hovered.
  setButtonState(hovered_, id == kMouse ? under : nullptr, Button::kOver);
}

void PointerInput::setButtonState(std::weak_ptr<Button>& slot, Button* button, int state) {
  auto previous = slot.lock();
  // A button that loses its slot is put back up before the slot is reused.
  if (previous && previous.get() != button) previous->setState(Button::kUp);
  if (button) {
    button->setState(state);
    slot = std::static_pointer_cast<Button>(button->shared_from_this());
  } else {
    slot.reset();
  }
}

}  // namespace rt
