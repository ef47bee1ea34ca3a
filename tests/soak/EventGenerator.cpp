#include "soak/EventGenerator.h"

#include <climits>

#include "soak/StageQueries.h"

namespace soak {
namespace {

// The controls of the guide; taps prefer them to the other objects shown.
bool isControl(const PathEntry& entry) {
  return !entry.field.empty() || entry.object->isButton() || !entry.object->name().empty();
}

}  // namespace

rt::Point EventGenerator::anywhere(const rt::Stage& stage) {
  const auto& layout = stage.layout();
  const int width = static_cast<int>(layout.width), height = static_cast<int>(layout.height);
  if (chance(8)) return {double(between(-200, width + 200)), double(between(-200, height + 200))};
  return {double(between(0, width - 1)), double(between(0, height - 1))};
}

int EventGenerator::driftDirection() {
  if (chance(8)) drift_ = -drift_;
  return drift_;
}

SoakEvent EventGenerator::next(const rt::Stage& stage) {
  if (burstLeft_ == 0 && chance(2)) burstLeft_ = between(5, 40);
  if (dwellLeft_ == 0 && chance(4)) dwellLeft_ = between(10, 80);
  const bool burst = burstLeft_ > 0, dwell = dwellLeft_ > 0;
  if (burst) --burstLeft_;
  if (dwell) --dwellLeft_;
  const int roll = static_cast<int>(below(100));
  if (roll < 20 && !burst) return ticks();
  // While dwelling on a screen the user taps and points but does not swipe away.
  if (roll < 42 && !dwell) return swipe();
  if (roll < 62 || (dwell && roll < 80)) return tapTarget(stage);
  if (roll < 74 || dwell) return replay::TapPointCommand{anywhere(stage)};
  if (roll < 92) return drag(stage);
  return gesture(stage);
}

SoakEvent EventGenerator::ticks() {
  const int roll = static_cast<int>(below(100));
  if (roll < 60) return replay::TickCommand{between(1, 3)};
  if (roll < 92) return replay::TickCommand{between(4, 20)};
  return replay::TickCommand{between(100, 400)};
}

SoakEvent EventGenerator::swipe() {
  if (chance(85)) return replay::SwipeCommand{driftDirection()};
  static constexpr int kOdd[] = {0, 2, -2, 3, -3, 100, -100, INT_MAX, INT_MIN};
  return replay::SwipeCommand{kOdd[below(std::size(kOdd))]};
}

SoakEvent EventGenerator::tapTarget(const rt::Stage& stage) {
  std::vector<PathEntry> controls, others;
  for (auto& entry : presentPaths(stage)) (isControl(entry) ? controls : others).push_back(entry);
  const auto& pool = controls.empty() || (!others.empty() && chance(20)) ? others : controls;
  if (pool.empty()) return replay::TapPointCommand{anywhere(stage)};
  std::string path = pool[below(pool.size())].path;
  // Ending the application ends the session; let the guide live a little longer.
  if (path == "zek/btnexit" && chance(70)) path = pool[below(pool.size())].path;
  return replay::TapPathCommand{path};
}

SoakEvent EventGenerator::drag(const rt::Stage& stage) {
  if (chance(50)) {
    // Mostly horizontal and quick: most of these are swipes, some just miss.
    const rt::Point from = anywhere(stage);
    const int length = between(40, 1000) * driftDirection();
    const rt::Point to{from.x + length, from.y + between(-250, 250)};
    return replay::DragCommand{from, to, between(20, 1200)};
  }
  return replay::DragCommand{anywhere(stage), anywhere(stage), between(0, 3000)};
}

SoakEvent EventGenerator::gesture(const rt::Stage& stage) {
  PointerGesture g;
  g.pointer = chance(40) ? rt::PointerInput::kMouse : between(1, 3);
  g.from = anywhere(stage);
  g.to = chance(30) ? g.from : anywhere(stage);
  g.milliseconds = between(0, 1500);
  // A second finger or palm rests beside the stage, in a letterbox bar, where it hits nothing: the
  // stroke must do what it does alone.
  if (chance(50)) {
    const double height = stage.layout().height;
    g.secondFinger = rt::Point{double(-between(1, 200)), double(between(0, int(height) - 1))};
  }
  return g;
}

}  // namespace soak
