#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/clip/DisplayObject.h"

namespace rt {

// Maps the class names of the layout data to constructors. A class the registry does not know is
// built as a plain Clip or Button, as its layout kind says.
class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<DisplayObject>(const ObjectInit&)>;

  template <class T>
  void add(std::string name) {
    add(std::move(name), [](const ObjectInit& init) { return std::make_shared<T>(init); });
  }
  void add(std::string name, Factory factory);

  bool knows(std::string_view name) const;
  std::shared_ptr<DisplayObject> create(const ObjectInit& init) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt
