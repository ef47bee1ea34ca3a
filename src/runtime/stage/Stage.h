#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/clip/ClassRegistry.h"
#include "runtime/clip/Clip.h"
#include "runtime/input/InputMode.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/stage/SectionMarks.h"
#include "runtime/system/System.h"
#include "runtime/text/TextState.h"

namespace rt {

// The top of the display list: owns the outermost clip, runs the tick loop, receives all input
// for the window and carries the swipe subscriptions. Everything one running guide keeps lives
// in its stage or in the objects on it; two stages share nothing but the font list.
class Stage : public DisplayList {
 public:
  Stage(const Layout& layout, const ClassRegistry& registry, System& system);
  ~Stage() override;

  // Creates the outermost clip and shows its frame 1.
  void start();
  // Advances every playing clip on the display list by one frame, parents before children. Clips
  // created during the tick first advance on the next one.
  void tick();
  std::uint64_t ticks() const { return ticks_; }

  Stage& stage() override { return *this; }
  Clip* root() const override { return root_.get(); }
  const Layout& layout() const { return layout_; }
  const ClassRegistry& registry() const { return registry_; }

  InputMode inputMode() const { return inputMode_; }
  void setInputMode(InputMode mode) { inputMode_ = mode; }

  // Swipe subscriptions live here; a swipe reaches them whatever is shown.
  EventSource& events() { return events_; }
  void dispatchSwipe(int offsetX, int offsetY);

  // The control that keys act on, shown by a ring around it, or null. Whoever hands keys to the
  // guide sets it; it is gone once the object leaves the stage or is hidden.
  void setFocus(DisplayObject* object);
  DisplayObject* focus() const;

  PointerInput& input() { return input_; }
  const PointerInput& input() const { return input_; }
  const SectionMarks& sectionMarks() const { return sectionMarks_; }

  // Pictures that the program around the guide draws over every screen, fixed to the stage
  // (a control of its own); no object of the display list, so hit testing never sees them.
  struct OverlayPicture {
    std::string asset;
    Rect rect;
    bool operator==(const OverlayPicture&) const = default;
  };
  void setOverlay(std::vector<OverlayPicture> pictures) { overlay_ = std::move(pictures); }
  const std::vector<OverlayPicture>& overlay() const { return overlay_; }

  // Ends the application: the system is asked once, and from then on ticks and input do nothing.
  void exitApplication(int status);
  bool ended() const { return ended_; }
  System& system() { return system_; }

  // Every object on the display list, depth first in drawing order.
  void forEachObject(const std::function<void(DisplayObject&)>& visit) const;

  // Builds the child that `placement` describes. A constructor that fails leaves the child out;
  // the failure is said once per class on standard error.
  std::shared_ptr<DisplayObject> create(const Placement& placement, Clip* parent) override;

  // The text services' state for this stage; a test installs its call observer here before
  // start().
  text::TextState& textState() override { return textState_; }

 private:
  const Layout& layout_;
  const ClassRegistry& registry_;
  System& system_;
  text::TextState textState_;  // before the objects, which may use it until they go
  std::shared_ptr<Clip> root_;
  std::weak_ptr<DisplayObject> focus_;
  EventSource events_;
  PointerInput input_;
  SectionMarks sectionMarks_;
  std::vector<OverlayPicture> overlay_;
  InputMode inputMode_ = InputMode::Touch;
  std::uint64_t ticks_ = 0;
  bool ended_ = false;
  std::set<std::string, std::less<>> reportedFailures_;
};

}  // namespace rt
