#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "guide/Guide.h"
#include "replay/ReplayScript.h"
#include "replay/WavOut.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/system/RecordingSystem.h"
#include "session/GuideSession.h"

namespace replay {

// Drives one guide without a window, as a script says, through the same input paths a window
// uses. Time is virtual: a tick lasts one frame at the layout's frame rate, and the options'
// seconds count as ticks at that rate.
class Replayer {
 public:
  // With `audioOut`, every tick's narration samples are written to that WAV file as they come.
  explicit Replayer(const session::SessionOptions& options = {}, const std::string& audioOut = {});

  // Runs one command; `state` lines go to `out`. Throws ScriptError for a target that names
  // nothing present.
  void run(const ScriptLine& line, std::ostream& out);

  // The state as one JSON line.
  std::string stateJson();

  // The stage at its design size, drawn by the window's renderer. Valid until the next shot.
  rt::render::FrameImage shot();

  guide::Guide& guide() { return session_.guide(); }
  const rt::RecordingSystem& system() const { return system_; }
  const session::GuideSession& session() const { return session_; }
  bool fullscreen() const { return fullscreen_; }

 private:
  void tap(rt::Point at);
  void drag(rt::Point from, rt::Point to, int milliseconds);
  void finger(const FingerCommand& command);
  bool inputIgnored() { return session_.stage().ended(); }
  // Input on the black screen, or the rest of the touch that woke it: it only wakes the guide.
  bool wakesOnly(const Command& command);
  bool writeShot(const std::string& file);
  // The session's clock: every tick run so far, across restarts, at the frame rate.
  double sessionMs() const;

  rt::RecordingSystem system_;
  session::GuideSession session_;
  bool fullscreen_;
  std::uint64_t ticks_ = 0;
  std::uint32_t clockMs_ = 0;
  // Where each finger of the script that is down was last reported.
  std::map<int, rt::Point> fingersAt_;
  std::unique_ptr<rt::render::FrameRenderer> renderer_;
  std::unique_ptr<WavOut> audio_;
};

// The point of the stage at the centre of the object or named field at `path`, if any.
std::optional<rt::Point> centreOfPath(rt::Stage& stage, std::string_view path);

}  // namespace replay
