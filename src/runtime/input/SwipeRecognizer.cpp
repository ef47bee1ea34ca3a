#include "runtime/input/SwipeRecognizer.h"

#include <algorithm>
#include <cmath>

namespace rt {

void SwipeRecognizer::setDisplay(double dpi, double windowPixelsPerUnit) {
  // At 254 dpi and 2 pixels per unit, a unit is 25.4 / 254 * 2 = 0.2 mm. Non-positive input keeps
  // the former scale.
  if (dpi > 0 && windowPixelsPerUnit > 0) mmPerUnit_ = 25.4 / dpi * windowPixelsPerUnit;
}

void SwipeRecognizer::assumeTablet(double stageWidth) {
  constexpr double kTabletWidthMm = 217;
  if (stageWidth > 0) mmPerUnit_ = kTabletWidthMm / stageWidth;
}

std::optional<int> SwipeRecognizer::recognise(const FingerTrack& track) const {
  return decide(track.travel(), track.velocity());
}

std::optional<int> SwipeRecognizer::recognise(Point from, std::uint32_t fromMs, Point to,
                                              std::uint32_t toMs) const {
  const Point travel{to.x - from.x, to.y - from.y};
  const double seconds = std::max(double(std::int32_t(toMs - fromMs)), 1.0) / 1000.0;
  return decide(travel, {travel.x / seconds, travel.y / seconds});
}

std::optional<int> SwipeRecognizer::decide(Point travel, Point velocity) const {
  const double dx = travel.x * mmPerUnit_;
  const double dy = travel.y * mmPerUnit_;
  if (std::abs(dx) <= thresholds_.tapSlopMm) return std::nullopt;
  if (std::abs(dx) < thresholds_.horizontalRatio * std::abs(dy)) return std::nullopt;
  const int direction = dx > 0 ? 1 : -1;
  // A flick the way the drag went turns the page, whatever came before it.
  const double speed = velocity.x * mmPerUnit_ * direction;
  if (speed >= thresholds_.flickSpeedMmPerS && std::abs(dx) >= thresholds_.flickTravelMm) {
    return direction;
  }
  const double turnMm =
      std::min(thresholds_.turnDistanceMm, thresholds_.turnShareOfWidth * stageWidth_ * mmPerUnit_);
  if (std::abs(dx) >= turnMm) return direction;
  return std::nullopt;
}

bool SwipeRecognizer::beyondTap(Point from, Point to) const {
  return std::hypot(to.x - from.x, to.y - from.y) * mmPerUnit_ > thresholds_.tapSlopMm;
}

bool SwipeRecognizer::draggingSideways(Point from, Point to) const {
  return beyondTap(from, to) &&
         std::abs(to.x - from.x) >= thresholds_.horizontalRatio * std::abs(to.y - from.y);
}

}  // namespace rt
