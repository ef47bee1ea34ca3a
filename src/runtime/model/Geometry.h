#pragma once

#include <algorithm>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool operator==(const Rect&) const = default;
  bool contains(Point p) const {
    return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
  }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    const double left = std::min(x, o.x), top = std::min(y, o.y);
    const double right = std::max(x + width, o.x + o.width);
    const double bottom = std::max(y + height, o.y + o.height);
    return {left, top, right - left, bottom - top};
  }
};

// Placement of an object in its parent: a uniform scale about the object's origin, then a
// translation; `alpha` multiplies the opacity of everything the object draws.
struct Transform {
  double x = 0;
  double y = 0;
  double scale = 1;
  double alpha = 1;

  Point apply(Point p) const { return {x + p.x * scale, y + p.y * scale}; }
  // Undoes apply(); scale must not be zero.
  Point invert(Point p) const { return {(p.x - x) / scale, (p.y - y) / scale}; }
  Rect apply(const Rect& r) const {
    return {x + r.x * scale, y + r.y * scale, r.width * scale, r.height * scale};
  }
  // This placement first, then `outer`: x 10, scale 2 inside x 5, scale 3 gives x 35, scale 6.
  Transform then(const Transform& outer) const {
    return {outer.x + x * outer.scale, outer.y + y * outer.scale, scale * outer.scale,
            alpha * outer.alpha};
  }
};

}  // namespace rt
