/*
 * Joins the undrawn hit area to the bounds; a kind without one contributes a default Rect.
 */
#include "runtime/clip/Button.h"

namespace rt {

Button::Button(const ObjectInit& init) : DisplayObject(init) {}

Rect Button::hitArea() const { return kind().hitArea.value_or(Rect{}); }

Rect Button::bounds() const { return DisplayObject::bounds().united(hitArea()); }

}  // namespace rt
