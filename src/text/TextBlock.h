#pragma once

#include <memory>
#include <string>

#include "runtime/clip/DisplayObject.h"
#include "runtime/markup/Document.h"
#include "runtime/model/Geometry.h"
#include "runtime/text/TextService.h"

namespace guide {

// The eleven values of one text registration, in the order `addBlock` receives them.
struct TextBlock {
  rt::DisplayObject* container = nullptr;
  std::string instanceName;
  rt::Rect box;
  std::shared_ptr<const rt::markup::Document> markup;
  const void* absent = nullptr;   // always null
  rt::text::Undefined undefined;  // always no value at all
  int firstFrame = 1;
  int lastFrame = 1;      // -1 for a Button state
  std::string emptyText;  // always empty
  bool multiFrame = false;
  bool singleFrame = true;  // always the opposite of multiFrame
};

}  // namespace guide
