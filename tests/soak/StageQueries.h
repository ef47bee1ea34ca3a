#pragma once

#include <string>
#include <vector>

#include "runtime/stage/Stage.h"

namespace soak {

// An object of the display list, or a named field of one, by the path the replay tool uses.
struct PathEntry {
  std::string path;
  rt::DisplayObject* object = nullptr;
  std::string field;  // set for a named text field of `object`
};

// Every object below the outermost clip and every named field shown now, depth first.
std::vector<PathEntry> presentPaths(const rt::Stage& stage);

// The outermost clip's child named `name`, if present.
rt::DisplayObject* rootChild(const rt::Stage& stage, std::string_view name);

// The first object on the display list of class `className`, if any.
rt::DisplayObject* findByClass(const rt::Stage& stage, std::string_view className);

}  // namespace soak
