#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clip/DisplayObject.h"
#include "runtime/fonts/EmbeddedFontClass.h"
#include "runtime/markup/Settings.h"
#include "runtime/text/TextFieldObject.h"
#include "text/TextBlock.h"

namespace guide {

enum class TextServiceKind { Static, Field };

// What a text class declares of one block: its name, the service that takes it, its frames, box
// and flags, and the text of its markup.
struct BlockDeclaration {
  std::string_view name;
  TextServiceKind service = TextServiceKind::Static;
  int firstFrame = 1;
  int lastFrame = 1;
  rt::Rect box;
  bool multiFrame = false;
  std::string_view markup;
};

// An anonymous static block as a member of its class. No code addresses it.
struct StaticText {
  std::string name;
};

// A named text field as a member of its class: while the container shows a frame of the field's
// range it holds the field, whose visible flag and clicks code may use.
class NamedTextField {
 public:
  NamedTextField(const rt::DisplayObject& container, std::string name)
      : container_(&container), name_(std::move(name)) {}
  rt::text::TextFieldObject* get() const;
  rt::text::TextFieldObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  const rt::DisplayObject* container_;
  std::string name_;
};

// The members every class with text declares besides its blocks, and the construction sequence
// that hands its blocks to the text services.
class TextClass {
 public:
  // The full name of the font class that every text class checks.
  std::string __checkFontName_;
  // The markup parser's settings as saved during construction; kept, never read again.
  rt::markup::Settings __cacheXMLSettings;
  // Registers the class's embedded fonts with the platform's font list, in order.
  std::function<void()> __installFonts_;

 protected:
  TextClass() = default;
  ~TextClass() = default;

  // Runs the registration sequence for `container` (the instance under construction): the font
  // check through `checkService`, deferred to `frameConstructed` while the fonts are not there;
  // the parser's settings saved, changed for the blocks and restored on every path; one
  // `addBlock` per block in order; `completeBlocks` per service used, field service first, only
  // when every block was registered. A failure passes on unchanged.
  void registerTextBlocks(rt::DisplayObject& container, TextServiceKind checkService,
                          std::span<const rt::fonts::EmbeddedFontClass> fonts,
                          std::span<const BlockDeclaration> blocks);
};

}  // namespace guide
