/*
 * Builds a path by climbing parents and resolves one by descending children, both through
 * pathStep, so the two agree on how an unnamed object is called.
 */
#include "runtime/clip/DisplayPath.h"

#include "runtime/clip/Clip.h"

namespace rt {

std::string_view pathStep(const DisplayObject& object) {
  return object.name().empty() ? std::string_view(object.className()) : object.name();
}

std::string pathOf(const DisplayObject& object) {
  std::string path(pathStep(object));
  // Stops at the ancestor without a parent, which therefore adds no step.
  for (const Clip* parent = object.parent(); parent && parent->parent();
       parent = parent->parent()) {
    path = std::string(pathStep(*parent)) + "/" + path;
  }
  return path;
}

DisplayObject* findByPath(const DisplayObject& from, std::string_view path) {
  const DisplayObject* current = &from;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    DisplayObject* next = nullptr;
    // The first match is final: no later sibling of the same name is tried if the rest fails.
    for (const auto& child : current->children()) {
      if (pathStep(*child) == step) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    if (slash == std::string_view::npos) return next;
    current = next;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace rt
