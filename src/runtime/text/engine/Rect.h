#pragma once

#include <algorithm>

namespace rt::text {

// An axis-aligned rectangle in box coordinates (pixels, y down). A rectangle without area is
// empty and drops out of unions.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }

  Rect united(const Rect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const double left = std::min(x, other.x);
    const double top = std::min(y, other.y);
    return {left, top, std::max(right(), other.right()) - left,
            std::max(bottom(), other.bottom()) - top};
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace rt::text
