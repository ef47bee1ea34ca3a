#pragma once

#include "runtime/model/Geometry.h"
#include "runtime/model/Layout.h"

namespace rt {

// The band along the bottom right of a screen where the reader finds the way about. From the
// right: where the reader stands (the section mark's label), the home control, then a slot for
// one more control. Each slot has the same place on every screen that shows it, so that a hand
// finds a control where it found it before; a screen without a label keeps the label's slot empty.
// A control's slot is its whole hit area: at least 9 mm square on a 10-inch 1280 x 800 screen.
class ControlBand {
 public:
  enum class Slot { Label, Home, Speaker };

  static constexpr double kControlSize = 60;  // 10.2 mm on that screen
  static constexpr double kGap = 12;
  static constexpr double kRightMargin = 24, kBottomMargin = 34;
  // Wide enough for the longest label of the guide's sections.
  static constexpr double kLabelWidth = 224, kLabelHeight = 40;

  explicit ControlBand(const Layout& layout) : width_(layout.width), height_(layout.height) {}

  // The slot's rectangle in stage units.
  Rect slot(Slot slot) const;
  Rect label() const { return slot(Slot::Label); }
  Rect home() const { return slot(Slot::Home); }
  Rect speaker() const { return slot(Slot::Speaker); }

 private:
  double width_, height_;
};

}  // namespace rt
