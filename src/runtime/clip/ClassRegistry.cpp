/*
 * Builds display objects from the class name in their layout kind, with the owning list marked as
 * under construction while the constructor runs.
 */
#include "runtime/clip/ClassRegistry.h"

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"

namespace rt {

// Adding a name again replaces its earlier factory.
void ClassRegistry::add(std::string name, Factory factory) {
  factories_[std::move(name)] = std::move(factory);
}

bool ClassRegistry::knows(std::string_view name) const { return factories_.contains(name); }

std::shared_ptr<DisplayObject> ClassRegistry::create(const ObjectInit& init) const {
  // Must come before the factory call, so that constructors can find their list through
  // underConstruction(); leaving the function restores the previous list.
  const DisplayList::Constructing constructing(init.list);
  auto it = factories_.find(init.kind->className);
  if (it != factories_.end()) return it->second(init);
  if (init.kind->isButton) return std::make_shared<Button>(init);
  return std::make_shared<Clip>(init);
}

std::vector<std::string> ClassRegistry::names() const {
  std::vector<std::string> all;
  for (const auto& [name, factory] : factories_) all.push_back(name);
  return all;
}

}  // namespace rt
