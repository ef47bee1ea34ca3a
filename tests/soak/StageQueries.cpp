/*
 * Finds display objects by path, name or class, through the stage's display list or its root clip.
 * The results are plain pointers that keep nothing alive.
 */
#include "soak/StageQueries.h"

#include "runtime/clip/DisplayPath.h"
#include "runtime/text/TextService.h"

namespace soak {
std::vector<PathEntry> presentPaths(const rt::Stage& stage) {
  std::vector<PathEntry> entries;
  stage.forEachObject([&](rt::DisplayObject& object) {
    // Returning here also leaves out fields shown by the root itself.
    if (&object == stage.root()) return;
    const std::string path = rt::pathOf(object);
    entries.push_back({path, &object, {}});
    for (const auto* block : rt::text::FieldTextService::shared().displayed(object)) {
      entries.push_back({path + "/" + block->instanceName, &object, block->instanceName});
    }
  });
  return entries;
}

rt::DisplayObject* rootChild(const rt::Stage& stage, std::string_view name) {
  return stage.root() ? stage.root()->child(name) : nullptr;
}

rt::DisplayObject* findByClass(const rt::Stage& stage, std::string_view className) {
  rt::DisplayObject* found = nullptr;
  stage.forEachObject([&](rt::DisplayObject& object) {
    // The callback cannot end the walk, so `!found` keeps the first match from being overwritten.
    if (!found && object.className() == className) found = &object;
  });
  return found;
}

}  // namespace soak
