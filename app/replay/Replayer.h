#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "guide/Guide.h"
#include "replay/ReplayScript.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/system/RecordingSystem.h"

namespace replay {

// Drives one guide without a window, as a script says, through the same input paths a window
// uses. Time is virtual: a tick lasts one frame at the layout's frame rate.
class Replayer {
 public:
  Replayer();

  // Runs one command; `state` lines go to `out`. Throws ScriptError for a target that names
  // nothing present.
  void run(const ScriptLine& line, std::ostream& out);

  // The state as one JSON line.
  std::string stateJson() const;

  // The stage at its design size, drawn by the window's renderer. Valid until the next shot.
  rt::render::FrameImage shot();

  guide::Guide& guide() { return *guide_; }
  const rt::RecordingSystem& system() const { return system_; }

 private:
  void tap(rt::Point at);
  void drag(rt::Point from, rt::Point to, int milliseconds);
  bool inputIgnored() const { return guide_->stage().ended(); }
  bool writeShot(const std::string& file);

  rt::RecordingSystem system_;
  std::unique_ptr<guide::Guide> guide_;
  std::uint32_t clockMs_ = 0;
  std::unique_ptr<rt::render::FrameRenderer> renderer_;
};

// The point of the stage at the centre of the object or named field at `path`, if any.
std::optional<rt::Point> centreOfPath(rt::Stage& stage, std::string_view path);

}  // namespace replay
