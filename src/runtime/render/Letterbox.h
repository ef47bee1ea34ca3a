#pragma once

#include <optional>

#include "runtime/model/Geometry.h"

namespace rt::render {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the stage sits in a window: scaled uniformly to the largest size that fits, centred on
// whole pixels, with bars on the two sides or above and below. Window coordinates are pixels of
// the drawable area, origin at its top-left corner.
class Letterbox {
 public:
  Letterbox() = default;
  static Letterbox fit(double stageWidth, double stageHeight, int windowWidth, int windowHeight);

  double scale() const { return scale_; }  // window pixels per stage unit
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  // The stage's area in window pixels.
  Rect stageArea() const;

  Point toWindow(Point stage) const;
  // The whole window pixels that a rectangle of the stage covers: both corners are snapped, so
  // that rectangles which meet on the stage meet in the window too.
  PixelRect pixelRect(const Rect& stage) const;
  // The stage point under a window pixel, also outside the stage (for a drag that leaves it).
  Point toStage(Point window) const;
  // The stage point under a window pixel, or nothing for a pixel in a bar.
  std::optional<Point> stageAt(Point window) const;

 private:
  double stageWidth_ = 0;
  double stageHeight_ = 0;
  int windowWidth_ = 0;
  int windowHeight_ = 0;
  double scale_ = 1;
  double offsetX_ = 0;
  double offsetY_ = 0;
};

}  // namespace rt::render
