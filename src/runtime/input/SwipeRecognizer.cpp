/*
 * Judges a finished drag by distance, direction and then either reach or speed, after scaling
 * stage units to millimetres. The scale is shared by all tests and comes from the latest
 * successful setter call.
 */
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

std::optional<int> SwipeRecognizer::recognise(Point from, std::uint32_t fromMs, Point to,
                                              std::uint32_t toMs) const {
  const double units = to.x - from.x;
  const double dx = units * mmPerUnit_;
  const double dy = (to.y - from.y) * mmPerUnit_;
  if (std::abs(dx) < thresholds_.minDistanceMm) return std::nullopt;
  if (std::abs(dx) < thresholds_.horizontalRatio * std::abs(dy)) return std::nullopt;
  const int offset = dx > 0 ? 1 : -1;
  // Compared in stage units, so the display's scale has no part in it.
  if (std::abs(units) > stageWidth_ / 3) return offset;
  // A release stamped before the press counts as instant, and the 1 ms floor below avoids dividing
  // by zero.
  const double durationMs = toMs >= fromMs ? double(toMs - fromMs) : 0.0;
  const double speed = std::abs(dx) / std::max(durationMs, 1.0) * 1000.0;
  if (speed < thresholds_.minSpeedMmPerS) return std::nullopt;
  return offset;
}

bool SwipeRecognizer::beyondTap(Point from, Point to) const {
  return std::hypot(to.x - from.x, to.y - from.y) * mmPerUnit_ > thresholds_.tapSlopMm;
}

bool SwipeRecognizer::draggingSideways(Point from, Point to) const {
  return beyondTap(from, to) &&
         std::abs(to.x - from.x) >= thresholds_.horizontalRatio * std::abs(to.y - from.y);
}

}  // namespace rt
