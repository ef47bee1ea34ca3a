#include "soak/Session.h"

#include <algorithm>

namespace soak {

void Session::play(const SoakEvent& event) {
  ++line_;
  playOne(event);
  // A random tap that found the speaker control has turned listen mode on: its two-tap rule
  // has tests of its own, and the soak goes on checking the guide's rules without it.
  if (replayer_->session().listening().on()) {
    replayer_->run(replay::ScriptLine{line_, replay::KeyCommand{session::Key::L}}, discarded_);
  }
}

void Session::playOne(const SoakEvent& event) {
  if (const auto* g = std::get_if<PointerGesture>(&event)) return gesture(*g);
  std::visit(
      [&](const auto& command) {
        using T = std::decay_t<decltype(command)>;
        if constexpr (!std::is_same_v<T, PointerGesture>) {
          replayer_->run(replay::ScriptLine{line_, command}, discarded_);
        }
      },
      event);
  discarded_.str({});
}

void Session::gesture(const PointerGesture& g) {
  auto& input = stage().input();
  const std::uint32_t start = clockMs_;
  input.pointerDown(g.pointer, g.from, start);
  const int second = g.pointer + 1;
  if (g.secondFinger) input.pointerDown(second, *g.secondFinger, start + 1);
  // 150 ms gives 150 / 16 = 9 steps and so eight moves, the first at 16 ms; below 32 ms there is
  // one step and no move.
  const int steps = std::max(1, g.milliseconds / static_cast<int>(kMoveStepMs));
  for (int i = 1; i < steps; ++i) {
    const double t = double(i) / steps;
    const auto at = start + static_cast<std::uint32_t>(g.milliseconds * t);
    input.pointerMove(g.pointer,
                      {g.from.x + (g.to.x - g.from.x) * t, g.from.y + (g.to.y - g.from.y) * t}, at);
    if (g.secondFinger) input.pointerMove(second, *g.secondFinger, at);
  }
  clockMs_ = start + static_cast<std::uint32_t>(g.milliseconds);
  // The second finger lifts first on even durations and last on odd ones.
  const bool secondFirst = g.milliseconds % 2 == 0;
  if (g.secondFinger && secondFirst) input.pointerUp(second, *g.secondFinger, clockMs_);
  input.pointerUp(g.pointer, g.to, clockMs_);
  if (g.secondFinger && !secondFirst) input.pointerUp(second, *g.secondFinger, clockMs_ + 1);
  // A second finger that lifts last does so at clockMs_ + 1, so the next gesture has to start at
  // least 2 ms on.
  clockMs_ += 2;
  // The gesture is whole: a screen that slides after it has arrived.
  input.follow().finish();
}

}  // namespace soak
