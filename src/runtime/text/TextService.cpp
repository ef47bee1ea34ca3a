/*
 * Keeps text blocks on the container that shows them and works out which are visible at its
 * current frame. addBlock() files a block in the container's list for its service,
 * completeBlocks() marks that list, and displayed() filters it. Both services share one holder per
 * container, yet each reads only its own list. checkFonts() stands apart from the blocks: it
 * tracks missing font classes in a stage's TextState.
 */
#include "runtime/text/TextService.h"

#include <array>
#include <sstream>

#include "runtime/clip/DisplayObject.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/text/TextState.h"

namespace rt::text {
namespace {

// A container's blocks, one list per service, in the order received.
class ContainerBlocks : public RegisteredText {
 public:
  // Slot 0 holds named fields and slot 1 static blocks; the const overload must use the same
  // mapping.
  std::vector<BlockRegistration>& of(bool namedFields) { return lists_[namedFields ? 0 : 1]; }
  const std::vector<BlockRegistration>& of(bool namedFields) const {
    return lists_[namedFields ? 0 : 1];
  }

  // Unites the boxes of the blocks shown now, each first passed through the owner's transform for
  // its instance name, so hidden fields and blocks of other frames add nothing.
  Rect area(const DisplayObject& owner) const override {
    Rect covered;
    for (const auto* block : displayedBlocks(owner)) {
      covered = covered.united(owner.textTransform(block->instanceName).apply(block->box));
    }
    return covered;
  }

 private:
  std::array<std::vector<BlockRegistration>, 2> lists_;
};

// Only the text services set an object's registered text, so it is always ContainerBlocks.
const ContainerBlocks* blocksHeldBy(const DisplayObject& container) {
  // Null for a container that never received a block; blocksOf() turns that into an empty list.
  return static_cast<const ContainerBlocks*>(container.registeredText());
}

ContainerBlocks& blocksHeldBy(DisplayObject& container) {
  if (!container.registeredText()) container.setRegisteredText(std::make_unique<ContainerBlocks>());
  return *static_cast<ContainerBlocks*>(container.registeredText());
}

TextCallObserver* observerOf(const DisplayObject& container) {
  return container.displayList().textState().observer();
}

// Static because blocksOf() returns a reference, which must outlive the call.
const std::vector<BlockRegistration>& noBlocks() {
  static const std::vector<BlockRegistration> none;
  return none;
}

}  // namespace

const std::string& BlockRegistration::look() const {
  // An empty string means not worked out yet, and a block without markup stays that way. A 640 by
  // 46 box gives a key that starts with "640x46 ", followed by the raw markup.
  if (look_.empty() && markup) {
    std::ostringstream key;
    key << box.width << 'x' << box.height << ' ';
    markup->root().print(key, "", pugi::format_raw);
    look_ = key.str();
  }
  return look_;
}

void TextService::addBlock(DisplayObject* container, std::string_view instanceName, Rect box,
                           std::shared_ptr<const markup::Document> markup, const void*, Undefined,
                           int firstFrame, int lastFrame, std::string_view, bool multiFrame,
                           bool singleFrame) {
  if (!container) return;
  BlockRegistration block;
  block.instanceName = std::string(instanceName);
  block.box = box;
  block.markup = std::move(markup);
  block.firstFrame = firstFrame;
  block.lastFrame = lastFrame;
  block.multiFrame = multiFrame;
  block.singleFrame = singleFrame;
  // The observer is told before the field object is made, so block.field is still null in what it
  // receives.
  if (auto* observer = observerOf(*container)) observer->addBlock(name_, block);
  if (namedFields_) {
    block.field = std::make_shared<TextFieldObject>(*container, block.instanceName);
  }
  // Growing the list can move its blocks, so pointers from displayed() hold only until the
  // container's next registration. Field objects keep their address, being held by shared pointer.
  blocksHeldBy(*container).of(namedFields_).push_back(std::move(block));
}

void TextService::completeBlocks(DisplayObject* container) {
  if (!container) return;
  if (auto* observer = observerOf(*container)) observer->completeBlocks(name_, *container);
  // Returns early because blocksHeldBy() would otherwise create an empty holder.
  if (!container->registeredText()) return;
  for (auto& block : blocksHeldBy(*container).of(namedFields_)) block.completed = true;
}

const std::vector<BlockRegistration>& TextService::blocksOf(const DisplayObject& container) const {
  const ContainerBlocks* held = blocksHeldBy(container);
  return held ? held->of(namedFields_) : noBlocks();
}

std::vector<const BlockRegistration*> TextService::displayed(const DisplayObject& container) const {
  std::vector<const BlockRegistration*> shown;
  const int frame = container.currentFrame();
  for (const auto& block : blocksOf(container)) {
    // With frames 5 to 8 a block shows on 5, 6, 7 and 8; with a last frame of -1 it shows on 5
    // alone.
    if (!block.covers(frame)) continue;
    // Static blocks have no field, so the frame alone decides for them.
    if (block.field && !block.field->visible()) continue;
    shown.push_back(&block);
  }
  return shown;
}

bool TextService::checkFonts(std::string_view service, const Event* notification,
                             std::string_view fontClass,
                             const std::function<void()>& installFonts) {
  auto& fonts = fonts::FontList::shared();
  if (notification) {
    if (!notification->target) return true;
    TextState& state = notification->target->displayList().textState();
    if (auto* observer = state.observer()) observer->checkFontsAgain(service);
    // Several classes may be awaited at once, so the answer turns true only when the last has been
    // registered. The font class and installer arguments play no part on this path.
    std::erase_if(state.awaitedFonts(),
                  [&](const std::string& f) { return fonts.isRegistered(f); });
    return state.awaitedFonts().empty();
  }
  // Null when no display list is under construction; the check still answers, but nothing is
  // recorded as awaited.
  DisplayList* list = DisplayList::underConstruction();
  TextState* state = list ? &list->textState() : nullptr;
  if (state && state->observer()) state->observer()->checkFonts(service, fontClass);
  // Asked before the installer runs: a class it registers now still gives false and stays awaited
  // until a later notification clears it.
  const bool available = fonts.isRegistered(fontClass);
  if (!available && state) state->awaitedFonts().emplace(fontClass);
  if (installFonts) installFonts();
  return available;
}

StaticTextService& StaticTextService::shared() {
  static StaticTextService service;
  return service;
}

bool StaticTextService::checkFonts(const Event* notification, std::string_view fontClass,
                                   const std::function<void()>& installFonts) {
  return TextService::checkFonts("StaticTextService", notification, fontClass, installFonts);
}

FieldTextService& FieldTextService::shared() {
  static FieldTextService service;
  return service;
}

bool FieldTextService::checkFonts(const Event* notification, std::string_view fontClass,
                                  const std::function<void()>& installFonts) {
  return TextService::checkFonts("FieldTextService", notification, fontClass, installFonts);
}

TextFieldObject* FieldTextService::field(const DisplayObject& container,
                                         std::string_view name) const {
  const int frame = container.currentFrame();
  for (const auto& block : blocksOf(container)) {
    // The first match in registration order wins. Visibility is not tested, so a hidden field can
    // be found and shown again.
    if (block.instanceName == name && block.covers(frame)) return block.field.get();
  }
  return nullptr;
}

std::vector<const BlockRegistration*> displayedBlocks(const DisplayObject& container) {
  // Fields come before static blocks, whatever order the two services received them in.
  auto shown = FieldTextService::shared().displayed(container);
  auto statics = StaticTextService::shared().displayed(container);
  shown.insert(shown.end(), statics.begin(), statics.end());
  return shown;
}

}  // namespace rt::text
