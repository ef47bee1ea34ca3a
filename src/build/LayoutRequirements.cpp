#include "build/LayoutRequirements.h"

#include <optional>
#include <set>
#include <vector>

#include "navigation/ScreenMap.h"
#include "runtime/model/LayoutError.h"
#include "runtime/stage/ControlBand.h"
#include "screens/mvidar_305.h"
#include "screens/mvifeh_16.h"

namespace guide {
namespace {

// The screens of the main sequence a reader can come to: from the cover, a swipe steps one screen
// either way, the main screen's menu opens the frames of its labels and a return screen hands
// the reader on to its label's frame at once, so no swipe starts there.
std::set<int> reachableScreens(const rt::Layout& layout, const rt::ClipKind& sequence) {
  std::set<int> reached{kCoverScreen};
  std::vector<int> open{kCoverScreen};
  auto reach = [&](std::optional<int> frame) {
    if (frame && *frame >= 1 && *frame <= kScreens && reached.insert(*frame).second) {
      open.push_back(*frame);
    }
  };
  while (!open.empty()) {
    const int frame = open.back();
    open.pop_back();
    if (const rt::ReturnScreen* screen = layout.returnAt(frame)) {
      reach(sequence.labelFrame(screen->label));
      continue;
    }
    reach(frame - 1);
    reach(frame + 1);
    if (frame == kMainScreen) {
      for (const MenuEntry& entry : kSectionMenu) reach(sequence.labelFrame(entry.label));
    }
  }
  return reached;
}

class Checker {
 public:
  explicit Checker(const rt::Layout& layout) : layout_(layout) {}

  [[noreturn]] void fail(int line, const std::string& message) const {
    throw rt::LayoutError(layout_.file, line, message);
  }

  const rt::ClipKind& kind(std::string_view name, int line) const {
    const rt::ClipKind* k = layout_.find(name);
    if (!k) fail(line, "the guide needs a clip kind \"" + std::string(name) + "\"");
    return *k;
  }

  const rt::Placement* placementOn(const rt::ClipKind& owner, std::string_view instanceName,
                                   int frame) const {
    for (const auto& p : owner.placements) {
      if (p.instanceName == instanceName && p.frames.contains(frame)) return &p;
    }
    return nullptr;
  }

  // `owner` places a child named `instanceName` of a Button or Clip on `frame`.
  void requireChild(const rt::ClipKind& owner, std::string_view instanceName, int frame,
                    bool button, std::string_view className = {}) const {
    const rt::Placement* p = placementOn(owner, instanceName, frame);
    if (!p) {
      fail(owner.line, owner.className + " places no \"" + std::string(instanceName) +
                           "\" on its frame " + std::to_string(frame));
    }
    const rt::ClipKind* childKind = layout_.find(p->className);
    if (childKind && childKind->isButton != button) {
      fail(p->line,
           "\"" + std::string(instanceName) + "\" must be a " + (button ? "button" : "clip"));
    }
    if (!className.empty() && p->className != className) {
      fail(p->line,
           "\"" + std::string(instanceName) + "\" must be of class " + std::string(className));
    }
  }

  void requireFrames(const rt::ClipKind& k, int frames) const {
    if (k.frameCount != frames) {
      fail(k.line, k.className + " must have " + std::to_string(frames) + " frames, not " +
                       std::to_string(k.frameCount));
    }
  }

  // The frames of the main sequence on which a class is placed.
  std::set<int> framesPlacing(const rt::ClipKind& sequence, std::string_view className) const {
    std::set<int> frames;
    for (const auto& p : sequence.placements) {
      if (p.className != className) continue;
      for (int f = p.frames.first; f <= p.frames.last; ++f) frames.insert(f);
    }
    return frames;
  }

 private:
  const rt::Layout& layout_;
};

}  // namespace

void checkLayoutRequirements(const rt::Layout& layout, const Catalogue& catalogue) {
  Checker check(layout);
  if (layout.rootClass != "MainSequence") check.fail(1, "the root class must be MainSequence");
  const rt::ClipKind& sequence = check.kind("MainSequence", 1);
  check.requireFrames(sequence, kScreens);

  auto labelLine = [&](std::string_view label) {
    auto it = sequence.labelLines.find(label);
    return it == sequence.labelLines.end() ? sequence.line : it->second;
  };
  if (sequence.labelFrame("main") != kMainScreen) {
    check.fail(labelLine("main"), "label \"main\" must name frame " + std::to_string(kMainScreen));
  }
  for (const auto& screen : layout.returns) {
    if (screen.label != "main") {
      check.fail(screen.line, "a return screen hands the reader back to \"main\"");
    }
  }
  for (const MenuEntry& entry : kSectionMenu) {
    const std::string label(entry.label);
    auto frame = sequence.labelFrame(label);
    if (!frame) check.fail(sequence.line, "the main sequence has no label \"" + label + "\"");
    if (!isContentScreen(layout, *frame)) {
      check.fail(labelLine(label), "label \"" + label + "\" must name a content screen");
    }
  }
  // Past the main screen, each screen a reader comes to belongs to a section, opens at a label
  // of its own or hands the reader back; a screen no reader comes to shows nothing, since what it
  // placed would never be seen.
  const std::set<int> reachable = reachableScreens(layout, sequence);
  for (int frame = kMainScreen + 1; frame <= kScreens; ++frame) {
    if (!reachable.contains(frame)) continue;
    if (!layout.sectionAt(frame) && !sequence.labelAt(frame) && !isReturnScreen(layout, frame)) {
      check.fail(sequence.line, "screen " + std::to_string(frame) +
                                    " belongs to no section, has no label and is no return screen");
    }
  }
  for (const auto& p : sequence.placements) {
    for (int frame = p.frames.first; frame <= p.frames.last; ++frame) {
      if (!reachable.contains(frame)) {
        check.fail(p.line, "screen " + std::to_string(frame) + " places " + p.className +
                               ", but no label names the screen and no swipe leads there");
      }
    }
  }
  check.requireChild(sequence, "feh1", 1, true);
  check.requireChild(sequence, "btnexit", 2, true);
  check.requireChild(sequence, "zek", 2, false, "zek_40");
  // Every content screen a reader comes to carries the home control, and its hit area is the
  // control band's home slot, so that it stands where the band keeps room for it, beside the
  // section's label.
  const rt::Rect homeSlot = rt::ControlBand(layout).home();
  for (int frame = kMainScreen + 1; frame <= kScreens; ++frame) {
    if (!isContentScreen(layout, frame) || !reachable.contains(frame)) continue;
    check.requireChild(sequence, "home", frame, true);
    const rt::Placement& home = *check.placementOn(sequence, "home", frame);
    const rt::ClipKind* button = layout.find(home.className);
    const rt::Rect hit = button && button->hitArea ? *button->hitArea : rt::Rect{};
    const rt::Rect placed{home.position.x + hit.x * home.scale,
                          home.position.y + hit.y * home.scale, hit.width * home.scale,
                          hit.height * home.scale};
    if (home.motion || placed.x != homeSlot.x || placed.y != homeSlot.y ||
        placed.width != homeSlot.width || placed.height != homeSlot.height) {
      check.fail(home.line, "the home control's hit area must be the control band's home slot, " +
                                std::to_string(int(homeSlot.width)) + " x " +
                                std::to_string(int(homeSlot.height)) + " at " +
                                std::to_string(int(homeSlot.x)) + "," +
                                std::to_string(int(homeSlot.y)) + ", without a motion");
    }
  }

  const rt::ClipKind& intro = check.kind("mvidemo_1", sequence.line);
  check.requireFrames(intro, 140);
  if (!check.framesPlacing(sequence, "mvidemo_1").contains(1)) {
    check.fail(sequence.line, "the intro mvidemo_1 must be placed on the cover, frame 1");
  }

  const rt::ClipKind& menu = check.kind("mvifeh_16", sequence.line);
  constexpr int kMenuArmed = mvifeh_16::kArmedFrame;
  if (menu.frameCount < kMenuArmed) {
    check.fail(menu.line, "mvifeh_16 needs at least " + std::to_string(kMenuArmed) + " frames");
  }
  for (const MenuEntry& entry : kSectionMenu) {
    check.requireChild(menu, entry.button, kMenuArmed, true);
  }
  if (!check.framesPlacing(sequence, "mvifeh_16").contains(2)) {
    check.fail(sequence.line, "the menu mvifeh_16 must be placed on the main screen, frame 2");
  }

  const rt::ClipKind& overlay = check.kind("zek_40", sequence.line);
  check.requireChild(overlay, "btn2n", 1, false);
  check.requireChild(overlay, "btnexit", 1, false);

  if (const rt::ClipKind* about = layout.find("mvidar_305")) {
    constexpr int kAboutArmed = mvidar_305::kArmedFrame;
    if (about->frameCount < kAboutArmed) {
      check.fail(about->line,
                 "mvidar_305 needs at least " + std::to_string(kAboutArmed) + " frames");
    }
    const auto placed = check.framesPlacing(sequence, "mvidar_305");
    if (!placed.empty() && !placed.contains(*sequence.labelFrame("dar"))) {
      check.fail(labelLine("dar"), "label \"dar\" must name the screen that shows mvidar_305");
    }
  }
  if (const rt::ClipKind* contact = layout.find("zekfgh_310")) {
    check.requireChild(*contact, "button_5", 1, true);
  }

  for (const auto& entry : catalogue.clips) {
    const rt::ClipKind* k = layout.find(entry.className);
    if (!k) continue;
    const int needed = entry.holdFrame.value_or(1);
    if (k->frameCount < needed || (!entry.holdFrame && k->frameCount != 1)) {
      check.fail(k->line, entry.className + " must have " + std::to_string(needed) + " frames");
    }
  }
}

}  // namespace guide
