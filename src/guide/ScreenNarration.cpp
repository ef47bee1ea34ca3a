#include "guide/ScreenNarration.h"

#include "navigation/ScreenMap.h"
#include "runtime/clip/Clip.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"

namespace guide {
namespace {

std::string stemOf(std::string_view asset) {
  return std::string(asset.ends_with(".svg") ? asset.substr(0, asset.size() - 4) : asset);
}

void addIfSpoken(std::vector<std::string>& out, std::string name,
                 const rt::audio::VoicePack& voices) {
  if (voices.contains(name)) out.push_back(std::move(name));
}

// The home control is named when it is tapped, not read with every screen it stands on.
constexpr std::string_view kHomeControl = "home";

// The lettering and text of `object` at `frame` and of what is shown inside it, in drawing order.
void collect(const rt::DisplayObject& object, int frame, const rt::audio::VoicePack& voices,
             std::vector<std::string>& out) {
  if (!object.visible()) return;
  for (const auto& picture : object.kind().pictures) {
    if (picture.frames.contains(frame)) addIfSpoken(out, stemOf(picture.asset), voices);
  }
  for (const auto& child : object.children()) {
    if (child->name() != kHomeControl) collect(*child, child->currentFrame(), voices, out);
  }
  for (const auto* block : rt::text::displayedBlocks(object)) {
    addIfSpoken(out, block->instanceName, voices);
  }
}

}  // namespace

std::string sectionKey(const rt::Section& section) {
  return section.label.empty() ? std::to_string(section.frames.first) : section.label;
}

std::string placeItemName(const rt::Section& section, int place) {
  return "place-" + sectionKey(section) + "-" + std::to_string(place);
}

std::vector<std::string> screenNarration(const rt::Stage& stage,
                                         const rt::audio::VoicePack& voices) {
  std::vector<std::string> out;
  const rt::Clip* root = stage.root();
  if (!root) return out;
  const int frame = root->currentFrame();
  if (frame == kMainScreen) {
    const auto* overlay = root->child<rt::Clip>("zek");
    if (overlay && overlay->visible()) {
      collect(*overlay, overlay->currentFrame(), voices, out);
    } else {
      addIfSpoken(out, "main-help", voices);
    }
    return out;
  }
  collect(*root, frame, voices, out);
  if (const auto mark = stage.sectionMarks().at(frame)) {
    addIfSpoken(out, placeItemName(*mark->section, mark->place), voices);
  }
  return out;
}

std::vector<std::string> controlNarration(const rt::DisplayObject& control, std::string_view field,
                                          const rt::audio::VoicePack& voices) {
  std::vector<std::string> out;
  if (!field.empty()) {
    addIfSpoken(out, std::string(field), voices);
    return out;
  }
  collect(control, 1, voices, out);
  return out;
}

}  // namespace guide
