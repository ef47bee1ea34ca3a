#pragma once

#include <cstdint>
#include <memory>
#include <sstream>

#include "replay/Replayer.h"
#include "soak/SoakEvent.h"

namespace soak {

// One run of the guide, from the cover to wherever the events take it. Replay commands go
// through the replay tool; gestures go straight into the stage's pointer input.
class Session {
 public:
  static constexpr std::uint32_t kMoveStepMs = 16;

  Session() : replayer_(std::make_unique<replay::Replayer>()) {}

  void play(const SoakEvent& event);

  replay::Replayer& replayer() { return *replayer_; }
  rt::Stage& stage() { return replayer_->guide().stage(); }
  const rt::RecordingSystem& system() const { return replayer_->system(); }

 private:
  void playOne(const SoakEvent& event);
  void gesture(const PointerGesture& g);

  std::unique_ptr<replay::Replayer> replayer_;
  std::ostringstream discarded_;
  std::uint32_t clockMs_ = 0;
  int line_ = 0;
};

}  // namespace soak
