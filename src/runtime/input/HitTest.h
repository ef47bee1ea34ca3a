#pragma once

#include <string_view>

#include "runtime/model/Geometry.h"

namespace rt {

class DisplayObject;
class Clip;

// What takes the pointer at a point: a Button by its hit area, a clip with click subscribers by
// the area it draws, or a named text field with click subscribers by its box.
struct HitTarget {
  DisplayObject* object = nullptr;  // the Button or clip, or the field's container
  std::string_view fieldName;       // set when the target is a named text field
  explicit operator bool() const { return object != nullptr; }
};

// The topmost visible target at `point` (in the coordinates of `root`'s parent). Hidden clips
// and everything inside them take nothing.
HitTarget hitTest(Clip& root, Point point);

}  // namespace rt
