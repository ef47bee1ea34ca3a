#pragma once

#include <cstdint>
#include <optional>

#include "runtime/model/Geometry.h"

namespace rt {

// Thresholds of a swipe, in physical units so that a swipe feels the same on every screen.
struct SwipeThresholds {
  double minDistanceMm = 12;     // horizontal travel of a quick swipe
  double minSpeedMmPerS = 60;    // average horizontal speed of a quick swipe
  double horizontalRatio = 1.8;  // |dx| must exceed |dy| by this factor
  double tapSlopMm = 4;          // a pointer that moves no further is still a tap
};

// Decides whether one drag, from press to release, is a swipe: a mostly horizontal drag that is
// either quick and long enough, or, however slow, longer than a third of the stage's width.
// Coordinates are stage units; `mmPerUnit` converts them to millimetres on the display.
class SwipeRecognizer {
 public:
  // `stageWidth` is the stage's width in stage units: a drag over a third of it is a swipe at
  // any speed.
  explicit SwipeRecognizer(double stageWidth, SwipeThresholds thresholds = {})
      : thresholds_(thresholds), stageWidth_(stageWidth) {}

  void setMillimetresPerUnit(double mmPerUnit) { mmPerUnit_ = mmPerUnit; }
  double millimetresPerUnit() const { return mmPerUnit_; }
  // A display of `dpi` showing the stage at `windowPixelsPerUnit` window pixels per stage unit.
  void setDisplay(double dpi, double windowPixelsPerUnit);
  // Without display information: a stage `stageWidth` units wide filling a 10-inch tablet
  // (217 mm wide).
  void assumeTablet(double stageWidth);

  // The horizontal offset of the swipe (+1 toward the right, -1 toward the left), if the drag
  // from `from` at `fromMs` to `to` at `toMs` is one.
  std::optional<int> recognise(Point from, std::uint32_t fromMs, Point to,
                               std::uint32_t toMs) const;

  // Whether a pointer that travelled from `from` to `to` has moved beyond a tap.
  bool beyondTap(Point from, Point to) const;
  // Whether a pointer that travelled from `from` to `to` is dragging sideways: beyond a tap and
  // mostly horizontal.
  bool draggingSideways(Point from, Point to) const;

 private:
  SwipeThresholds thresholds_;
  double mmPerUnit_ = 1;  // until the display or the stage is known
  double stageWidth_;
};

}  // namespace rt
