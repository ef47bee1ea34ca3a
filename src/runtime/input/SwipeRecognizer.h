#pragma once

#include <cstdint>
#include <optional>

#include "runtime/input/FingerTrack.h"
#include "runtime/model/Geometry.h"

namespace rt {

// Every threshold of a swipe, in millimetres on the display, so that a swipe feels the same on
// every screen.
struct SwipeThresholds {
  double tapSlopMm = 4;           // a pointer that moves no further is still a tap
  double horizontalRatio = 1.8;   // |dx| must exceed |dy| by this factor
  double flickSpeedMmPerS = 120;  // speed at release, over the last 100 ms, of a flick
  double flickTravelMm = 8;       // the least travel of a flick
  double turnDistanceMm = 60;     // travel that turns the page however slow the release
  double turnShareOfWidth = 0.5;  // ... or this share of the stage's width, if that is less
};

// Decides, at its release, whether one drag is a swipe. The drag must be mostly horizontal; then
// either it ends in a flick (fast, over its last 100 ms, the way it travelled), however long the
// finger rested before, or it has travelled past the turning distance, however it ends. A drag
// pulled back below that distance, slowly or fast, is none. Coordinates are stage units.
class SwipeRecognizer {
 public:
  // `stageWidth` is the stage's width in stage units.
  explicit SwipeRecognizer(double stageWidth, SwipeThresholds thresholds = {})
      : thresholds_(thresholds), stageWidth_(stageWidth) {}

  void setMillimetresPerUnit(double mmPerUnit) { mmPerUnit_ = mmPerUnit; }
  // A display of `dpi` showing the stage at `windowPixelsPerUnit` window pixels per stage unit.
  void setDisplay(double dpi, double windowPixelsPerUnit);
  // Without display information: a stage `stageWidth` units wide filling a 10-inch tablet
  // (217 mm wide).
  void assumeTablet(double stageWidth);

  // The horizontal offset of the swipe (+1 toward the right, -1 toward the left) that the drag
  // `track` makes as it lifts where it was last reported, if it makes one.
  std::optional<int> recognise(const FingerTrack& track) const;
  // The same for a drag at a steady speed from `from` at `fromMs` to `to` at `toMs`.
  std::optional<int> recognise(Point from, std::uint32_t fromMs, Point to,
                               std::uint32_t toMs) const;

  // Whether a pointer that travelled from `from` to `to` has moved beyond a tap.
  bool beyondTap(Point from, Point to) const;
  // Whether a pointer that travelled from `from` to `to` is dragging sideways: beyond a tap and
  // mostly horizontal.
  bool draggingSideways(Point from, Point to) const;

 private:
  // `travel` in stage units, `velocity` in stage units per second.
  std::optional<int> decide(Point travel, Point velocity) const;

  SwipeThresholds thresholds_;
  double mmPerUnit_ = 1;  // until the display or the stage is known
  double stageWidth_;
};

}  // namespace rt
