#pragma once

#include <string>

#include "runtime/events/EventSource.h"

namespace rt {
class DisplayObject;
}

namespace rt::text {

// The live object of a named text field, which the field service creates for each registration:
// it has a visible flag and delivers click events.
class TextFieldObject {
 public:
  TextFieldObject(DisplayObject& container, std::string name)
      : container_(&container), name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  DisplayObject& container() const { return *container_; }

  bool visible() const { return visible_; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }

  EventSource& events() { return events_; }
  const EventSource& events() const { return events_; }

 private:
  DisplayObject* container_;
  std::string name_;
  bool visible_ = true;
  EventSource events_;
};

}  // namespace rt::text
