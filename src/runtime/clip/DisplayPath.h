#pragma once

#include <string>
#include <string_view>

namespace rt {

class DisplayObject;

// Objects on the display list are named by their path from the outermost clip: each step is a
// child's instance name, or its class for an anonymous child, joined by '/', as in
// "menu/button_2". Replay scripts, the state JSON and the tests all name objects this way.

// The step that names `object` inside its parent.
std::string_view pathStep(const DisplayObject& object);

// The path of `object` from the outermost clip. The outermost clip, which no path reaches, is
// named by its class.
std::string pathOf(const DisplayObject& object);

// The first object at `path` below `from`, or null when a step names no child there. An empty
// path, or one with an empty step, names nothing.
DisplayObject* findByPath(const DisplayObject& from, std::string_view path);

}  // namespace rt
