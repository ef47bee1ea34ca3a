#include "session/GuideSession.h"

#include <string>

#include "embedded/VoiceAtBuild.h"
#include "runtime/clip/Clip.h"
#include "runtime/stage/PointerInput.h"
#include "service/Journal.h"

namespace session {
namespace {

const rt::audio::VoicePack& builtVoices() {
  static const rt::audio::VoicePack voices(guide::narrationVoices());
  return voices;
}

}  // namespace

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
  noteScreen();
}

void GuideSession::noteScreen() {
  if (!journal::enabled() || !stage().root()) return;
  const int screen = stage().root()->currentFrame();
  if (screen == screenShown_) return;
  screenShown_ = screen;
  const rt::Section* section = layout_.sectionAt(screen);
  const std::string label = section ? section->label : std::string();
  const std::string name(stage().root()->currentLabel().value_or(""));
  journal::event("screen", "screen " + std::to_string(screen) + " shown",
                 {{"SCREEN", std::to_string(screen)}, {"SECTION", label}, {"LABEL", name}});
  if (section && section != sectionShown_) {
    journal::event("section", "section " + label + " opened",
                   {{"SECTION", label}, {"TITLE", section->title}});
  }
  sectionShown_ = section;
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
  const bool asked = gate_.restartAsked();
  if (!asked && !(idleAt && nowMs >= *idleAt)) return false;
  restart(nowMs, asked);
  return true;
}

std::optional<double> GuideSession::blankAt() const {
  if (blanked_ || !options_.blankAfterMinutes || *options_.blankAfterMinutes <= 0) {
    return std::nullopt;
  }
  return lastActiveMs_ + *options_.blankAfterMinutes * 60'000.0;
}

bool GuideSession::blankIfDue(double nowMs) {
  const auto at = blankAt();
  if (!at || nowMs < *at) return false;
  // The next visitor finds the cover, as after an idle reset.
  if (visited_) restart(nowMs, false);
  blanked_ = true;
  journal::event("blank", "the screen rests");
  return true;
}

bool GuideSession::absorbsInput(double nowMs, Gesture gesture) {
  if (blanked_) {
    blanked_ = false;
    lastActiveMs_ = nowMs;
    waking_ = gesture == Gesture::Begins;
    journal::event("wake", "the screen wakes");
    return true;
  }
  if (!waking_) return false;
  if (gesture == Gesture::Ends) waking_ = false;
  return true;
}

void GuideSession::restart(double nowMs, bool afterExit) {
  journal::event("reset",
                 afterExit ? "a fresh guide at the cover after the exit answer"
                           : "a fresh guide at the cover after idle time",
                 {{"REASON", afterExit ? "exit" : "idle"}});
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
  screenShown_ = 0;
  sectionShown_ = nullptr;
}

}  // namespace session
