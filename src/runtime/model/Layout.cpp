/*
 * Answers questions about a finished layout: the values of a motion at a frame, and which label,
 * class, section or return screen matches. Searches that find nothing return null or nullopt, and
 * the pointers returned refer to objects the Layout owns.
 */
#include "runtime/model/Layout.h"

#include <algorithm>

namespace rt {

Transform Motion::at(int frame) const {
  auto value = [](const Keyframe& k) { return Transform{k.dx, k.dy, k.scale, k.alpha}; };
  if (keys.empty()) return {};
  if (frame <= keys.front().frame) return value(keys.front());
  if (frame >= keys.back().frame) return value(keys.back());
  // The two returns above leave only frames strictly between the first and last key, so `next` has
  // a key before it and is not end().
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Keyframe& k) { return f < k.frame; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // Halfway between keys t is 0.5 and e 0.75, so a dx going from 100 to 0 stands at 25.
  const double t = double(frame - a.frame) / double(b.frame - a.frame);
  // Ease out: entrances slow down as they come to rest.
  const double e = 1 - (1 - t) * (1 - t);
  auto mix = [e](double from, double to) { return from + (to - from) * e; };
  return {mix(a.dx, b.dx), mix(a.dy, b.dy), mix(a.scale, b.scale), mix(a.alpha, b.alpha)};
}

std::optional<int> ClipKind::labelFrame(std::string_view label) const {
  auto it = labels.find(label);
  if (it == labels.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string_view> ClipKind::labelAt(int frame) const {
  // When several labels share the frame, the first in the map's name order wins.
  for (const auto& [name, at] : labels) {
    if (at == frame) return name;
  }
  return std::nullopt;
}

const ClipKind* Layout::find(std::string_view className) const {
  auto it = std::find_if(kinds.begin(), kinds.end(),
                         [&](const auto& k) { return k->className == className; });
  return it == kinds.end() ? nullptr : it->get();
}

const Section* Layout::sectionAt(int frame) const {
  for (const auto& section : sections) {
    if (section.frames.contains(frame)) return &section;
  }
  return nullptr;
}

const ReturnScreen* Layout::returnAt(int frame) const {
  for (const auto& screen : returns) {
    if (screen.frames.contains(frame)) return &screen;
  }
  return nullptr;
}

}  // namespace rt
