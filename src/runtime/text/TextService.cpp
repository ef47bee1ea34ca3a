#include "runtime/text/TextService.h"

#include <set>

#include "runtime/clip/DisplayObject.h"
#include "runtime/fonts/FontList.h"

namespace rt::text {
namespace {

CallTrace& traceSink() {
  static CallTrace sink;
  return sink;
}

// Font classes that a check has asked about and that were not registered at the time.
std::set<std::string, std::less<>>& awaitedFonts() {
  static std::set<std::string, std::less<>> awaited;
  return awaited;
}

const std::vector<BlockRegistration>& noBlocks() {
  static const std::vector<BlockRegistration> none;
  return none;
}

}  // namespace

void TextService::setTrace(CallTrace trace) { traceSink() = std::move(trace); }

void TextService::trace(const std::string& call) {
  if (traceSink()) traceSink()(call);
}

void TextService::addBlock(DisplayObject* container, std::string_view instanceName, Rect box,
                           std::shared_ptr<const markup::Document> markup, const void*, Undefined,
                           int firstFrame, int lastFrame, std::string_view, bool multiFrame,
                           bool singleFrame) {
  trace(name_ + ".addBlock(" + std::string(instanceName) + ", " + std::to_string(firstFrame) +
        ", " + std::to_string(lastFrame) + ")");
  if (!container) return;
  BlockRegistration block;
  block.instanceName = std::string(instanceName);
  block.box = box;
  block.markup = std::move(markup);
  block.firstFrame = firstFrame;
  block.lastFrame = lastFrame;
  block.multiFrame = multiFrame;
  block.singleFrame = singleFrame;
  if (namedFields_) {
    block.field = std::make_shared<TextFieldObject>(*container, block.instanceName);
  }
  blocks_[container].push_back(std::move(block));
}

void TextService::completeBlocks(DisplayObject* container) {
  trace(name_ + ".completeBlocks");
  auto it = blocks_.find(container);
  if (it == blocks_.end()) return;
  for (auto& block : it->second) block.completed = true;
}

const std::vector<BlockRegistration>& TextService::blocksOf(const DisplayObject& container) const {
  auto it = blocks_.find(&container);
  return it == blocks_.end() ? noBlocks() : it->second;
}

std::vector<const BlockRegistration*> TextService::displayed(const DisplayObject& container) const {
  std::vector<const BlockRegistration*> shown;
  const int frame = container.currentFrame();
  for (const auto& block : blocksOf(container)) {
    if (!block.covers(frame)) continue;
    if (block.field && !block.field->visible()) continue;
    shown.push_back(&block);
  }
  return shown;
}

void TextService::forget(const DisplayObject& container) { blocks_.erase(&container); }

bool TextService::checkFonts(const std::string& service, const Event* notification,
                             std::string_view fontClass,
                             const std::function<void()>& installFonts) {
  auto& fonts = fonts::FontList::shared();
  if (notification) {
    trace(service + ".checkFonts(deferred)");
    std::erase_if(awaitedFonts(), [&](const std::string& f) { return fonts.isRegistered(f); });
    return awaitedFonts().empty();
  }
  trace(service + ".checkFonts(" + std::string(fontClass) + ")");
  const bool available = fonts.isRegistered(fontClass);
  if (!available) awaitedFonts().emplace(fontClass);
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
    if (block.instanceName == name && block.covers(frame)) return block.field.get();
  }
  return nullptr;
}

std::vector<const BlockRegistration*> displayedBlocks(const DisplayObject& container) {
  auto shown = FieldTextService::shared().displayed(container);
  auto statics = StaticTextService::shared().displayed(container);
  shown.insert(shown.end(), statics.begin(), statics.end());
  return shown;
}

}  // namespace rt::text
