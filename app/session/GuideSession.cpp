#include "session/GuideSession.h"

#include "embedded/VoiceAtBuild.h"
#include "runtime/stage/PointerInput.h"

namespace session {
namespace {

const rt::audio::VoicePack& builtVoices() {
  static const rt::audio::VoicePack voices(guide::narrationVoices());
  return voices;
}

}  // namespace

void GuideSession::Gate::exitApplication(int status) {
  if (options_.restartOnExit) {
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
      guide_(std::make_unique<guide::Guide>(gate_, layout_)),
      listening_(builtVoices(), options.listen) {
  attachListening();
}

void GuideSession::attachListening() {
  stage().input().setTapFilter(
      [this](rt::DisplayObject* target, std::string_view field, rt::Point at, std::uint32_t ms) {
        return listening_.tap(stage(), target, field, at, ms);
      });
  listening_.update(stage());
}

void GuideSession::noteInputHandled() { listening_.update(stage()); }

std::span<const std::int16_t> GuideSession::tickSound() {
  listening_.update(stage());
  return listening_.renderTick(layout_.framesPerSecond);
}

void GuideSession::noteInput(double nowMs) {
  visited_ = true;
  lastActiveMs_ = nowMs;
}

void GuideSession::pressKey(Key key, double nowMs) {
  noteInput(nowMs);
  if (key == Key::L) {
    listening_.toggle(stage());
  } else if (key == Key::R) {
    listening_.readAgain(stage());
  } else {
    session::pressKey(stage(), key);
  }
  listening_.update(stage());
}

void GuideSession::noteTick(double nowMs, bool everyClipHolds) {
  if (!everyClipHolds) lastActiveMs_ = nowMs;
}

std::optional<double> GuideSession::idleResetAt() const {
  if (!visited_ || !options_.idleResetSeconds || *options_.idleResetSeconds <= 0) {
    return std::nullopt;
  }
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
  // The next visitor starts where every visitor does: listen mode off until asked for.
  listening_.setOn(false, stage());
  attachListening();
  visited_ = false;
  lastActiveMs_ = nowMs;
  ++restarts_;
}

}  // namespace session
