/*
 * Runs one guide after another behind a gate that filters its exit and link requests. Input and
 * moving clips push the idle deadline back. An exit request or a passed deadline only takes effect
 * when the caller next asks restartIfDue.
 */
#include "session/GuideSession.h"

namespace session {

void GuideSession::Gate::exitApplication(int status) {
  if (options_.restartOnExit) {
    // Only noted here: the request comes from the guide itself, which a restart would destroy
    // under its own call.
    restartAsked_ = true;
  } else {
    system_.exitApplication(status);
  }
}

void GuideSession::Gate::openUrl(std::string_view url, std::string_view window) {
  if (!options_.noLink) system_.openUrl(url, window);
}

GuideSession::GuideSession(rt::System& system, const SessionOptions& options,
                           const rt::Layout& layout)
    : options_(options),
      layout_(layout),
      gate_(system, options_),
      guide_(std::make_unique<guide::Guide>(gate_, layout_)) {}

void GuideSession::noteInput(double nowMs) {
  visited_ = true;
  lastActiveMs_ = nowMs;
}

void GuideSession::pressKey(Key key, double nowMs) {
  noteInput(nowMs);
  session::pressKey(stage(), key);
}

void GuideSession::noteTick(double nowMs, bool everyClipHolds) {
  if (!everyClipHolds) lastActiveMs_ = nowMs;
}

std::optional<double> GuideSession::idleResetAt() const {
  if (!visited_ || !options_.idleResetSeconds || *options_.idleResetSeconds <= 0) {
    return std::nullopt;
  }
  // With 120 seconds and the last activity at 5000 ms, the reset falls due at 125000 ms.
  return lastActiveMs_ + *options_.idleResetSeconds * 1000.0;
}

bool GuideSession::restartIfDue(double nowMs) {
  const auto idleAt = idleResetAt();
  if (!gate_.restartAsked() && !(idleAt && nowMs >= *idleAt)) return false;
  restart(nowMs);
  return true;
}

void GuideSession::restart(double nowMs) {
  // The old guide goes first, so that two guides are never held in memory at once.
  guide_.reset();
  gate_.clear();
  guide_ = std::make_unique<guide::Guide>(gate_, layout_);
  // Unvisited again, so an untouched cover has no deadline and does not restart over and over.
  visited_ = false;
  lastActiveMs_ = nowMs;
  ++restarts_;
}

}  // namespace session
