/*
 * Derives one scale and one offset from the stage and window sizes, then uses them to convert
 * points and rectangles in both directions. A size of zero or less gives scale 0, which the
 * conversions back to the stage test before dividing.
 */
#include "runtime/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt::render {

Letterbox Letterbox::fit(double stageWidth, double stageHeight, int windowWidth, int windowHeight) {
  Letterbox box;
  box.stageWidth_ = stageWidth;
  box.stageHeight_ = stageHeight;
  box.windowWidth_ = std::max(windowWidth, 0);
  box.windowHeight_ = std::max(windowHeight, 0);
  if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) {
    box.scale_ = 0;
    return box;
  }
  // The tighter side decides: an 800 × 600 stage in a 1920 × 1080 window gets min(2.4, 1.8) = 1.8,
  // leaving bars of (1920 - 1440) / 2 = 240 pixels.
  box.scale_ = std::min(windowWidth / stageWidth, windowHeight / stageHeight);
  // Whole-pixel offsets keep the stage's edges and every picture on it sharp.
  box.offsetX_ = std::floor((windowWidth - stageWidth * box.scale_) / 2);
  box.offsetY_ = std::floor((windowHeight - stageHeight * box.scale_) / 2);
  return box;
}

Rect Letterbox::stageArea() const {
  return {offsetX_, offsetY_, stageWidth_ * scale_, stageHeight_ * scale_};
}

Point Letterbox::toWindow(Point stage) const {
  return {offsetX_ + stage.x * scale_, offsetY_ + stage.y * scale_};
}

PixelRect Letterbox::pixelRect(const Rect& stage) const {
  const Point topLeft = toWindow({stage.x, stage.y});
  const Point bottomRight = toWindow({stage.x + stage.width, stage.y + stage.height});
  // A size can vary with position: at scale 1.5 and offset 0, one unit from x = 0 spans pixels 0
  // to 2, but from x = 1 it spans 2 to 3.
  const auto left = static_cast<int>(std::lround(topLeft.x));
  const auto top = static_cast<int>(std::lround(topLeft.y));
  return {left, top, static_cast<int>(std::lround(bottomRight.x)) - left,
          static_cast<int>(std::lround(bottomRight.y)) - top};
}

Point Letterbox::toStage(Point window) const {
  if (scale_ <= 0) return {};
  return {(window.x - offsetX_) / scale_, (window.y - offsetY_) / scale_};
}

std::optional<Point> Letterbox::stageAt(Point window) const {
  if (scale_ <= 0) return std::nullopt;
  const Point at = toStage(window);
  // The right and bottom edges are outside: a stage 800 wide accepts x below 800.
  if (at.x < 0 || at.y < 0 || at.x >= stageWidth_ || at.y >= stageHeight_) return std::nullopt;
  return at;
}

}  // namespace rt::render
