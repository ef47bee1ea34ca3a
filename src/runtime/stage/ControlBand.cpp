#include "runtime/stage/ControlBand.h"

namespace rt {

Rect ControlBand::slot(Slot slot) const {
  const double middle = height_ - kBottomMargin - kControlSize / 2;
  const double labelLeft = width_ - kRightMargin - kLabelWidth;
  switch (slot) {
    case Slot::Label:
      return {labelLeft, middle - kLabelHeight / 2, kLabelWidth, kLabelHeight};
    case Slot::Home:
      return {labelLeft - kGap - kControlSize, middle - kControlSize / 2, kControlSize,
              kControlSize};
    case Slot::Speaker:
      return {labelLeft - 2 * (kGap + kControlSize), middle - kControlSize / 2, kControlSize,
              kControlSize};
  }
  return {};
}

}  // namespace rt
