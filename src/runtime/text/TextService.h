#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/model/Geometry.h"
#include "runtime/text/TextFieldObject.h"

namespace rt::markup {
class Document;
}

namespace rt::text {

// The sixth value of a registration: no value at all, as distinct from null.
struct Undefined {};

// One block as a service received it.
struct BlockRegistration {
  std::string instanceName;
  Rect box;
  std::shared_ptr<const markup::Document> markup;
  int firstFrame = 1;
  int lastFrame = 1;  // -1: the block belongs to the one Button state `firstFrame`
  bool multiFrame = false;
  bool singleFrame = true;
  bool completed = false;
  std::shared_ptr<TextFieldObject> field;  // named text fields only

  // Whether the block belongs to `frame` of its container.
  bool covers(int frame) const {
    return lastFrame == -1 ? frame == firstFrame : frame >= firstFrame && frame <= lastFrame;
  }

  // The block's look: its box size and its markup serialised without formatting. Blocks of one
  // look draw the same pixels. Worked out on first use; a block does not change once registered.
  const std::string& look() const;

 private:
  mutable std::string look_;
};

// What both text services share: blocks registered per container and shown exactly while the
// container shows a frame of the block's range. The services keep nothing themselves: a
// container holds its own blocks, so they go when it goes, and what belongs to a whole stage
// (the fonts awaited, the observer of the calls) is the stage's TextState.
class TextService {
 public:
  virtual ~TextService() = default;

  void addBlock(DisplayObject* container, std::string_view instanceName, Rect box,
                std::shared_ptr<const markup::Document> markup, const void* reserved, Undefined,
                int firstFrame, int lastFrame, std::string_view text, bool multiFrame,
                bool singleFrame);
  void completeBlocks(DisplayObject* container);

  // Registrations of `container`, in the order received.
  const std::vector<BlockRegistration>& blocksOf(const DisplayObject& container) const;
  // The blocks `container` shows now: its frame in range and, for named fields, visible.
  std::vector<const BlockRegistration*> displayed(const DisplayObject& container) const;

 protected:
  // `namedFields`: each block is a named text field that code can show, hide and click.
  TextService(std::string name, bool namedFields)
      : name_(std::move(name)), namedFields_(namedFields) {}
  static bool checkFonts(std::string_view service, const Event* notification,
                         std::string_view fontClass, const std::function<void()>& installFonts);

 private:
  std::string name_;
  bool namedFields_;
};

// Takes anonymous static blocks.
class StaticTextService : public TextService {
 public:
  static StaticTextService& shared();
  // Yes when every font class asked about is registered with the font list. On a direct call
  // the installer is run (registering is idempotent) and the answer is whether `fontClass` was
  // registered before; a deferred call gets only the notification. A class found missing is
  // awaited on the stage whose object is under construction; a deferred call answers for the
  // stage of the notification's target.
  static bool checkFonts(const Event* notification, std::string_view fontClass = {},
                         const std::function<void()>& installFonts = {});

 private:
  StaticTextService() : TextService("StaticTextService", false) {}
};

// Takes the named text fields that code addresses.
class FieldTextService : public TextService {
 public:
  static FieldTextService& shared();
  static bool checkFonts(const Event* notification, std::string_view fontClass = {},
                         const std::function<void()>& installFonts = {});

  // The field registered under `name` while `container` shows a frame of its range, else null.
  TextFieldObject* field(const DisplayObject& container, std::string_view name) const;

 private:
  FieldTextService() : TextService("FieldTextService", true) {}
};

// Every block `container` shows now, from both services.
std::vector<const BlockRegistration*> displayedBlocks(const DisplayObject& container);

}  // namespace rt::text
