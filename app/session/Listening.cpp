#include "session/Listening.h"

#include "guide/ScreenNarration.h"
#include "navigation/ScreenMap.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/Scene.h"
#include "runtime/stage/ControlBand.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"
#include "service/Journal.h"

namespace session {
namespace {

bool holdsStill(const rt::DisplayObject& object) {
  const auto* clip = dynamic_cast<const rt::Clip*>(&object);
  return !clip || !clip->isPlaying() || clip->totalFrames() <= 1;
}

}  // namespace

Listening::Listening(const rt::audio::VoicePack& voices, bool on)
    : voices_(voices), player_(voices), on_(on) {}

Listening::Screen Listening::screenOf(const rt::Stage& stage) {
  Screen screen{&stage, 0, false};
  if (const rt::Clip* root = stage.root()) {
    screen.frame = root->currentFrame();
    const auto* overlay = root->child<rt::Clip>("zek");
    screen.question = screen.frame == guide::kMainScreen && overlay && overlay->visible();
  }
  return screen;
}

bool Listening::textAtRest(const rt::Stage& stage) {
  // The screen's words rest once the main sequence and every clip that shows text hold; an
  // animation without words (the intro, the menu's entrance) may go on beneath them.
  if (!stage.root() || stage.ended() || stage.input().follow().active()) return false;
  if (!holdsStill(*stage.root())) return false;
  bool rest = true;
  stage.forEachObject([&](rt::DisplayObject& object) {
    if (!rt::text::displayedBlocks(object).empty() && !holdsStill(object)) rest = false;
    if (object.registeredText() && !holdsStill(object)) rest = false;
  });
  return rest;
}

void Listening::setOn(bool on, rt::Stage& stage) {
  if (on != on_) {
    journal::event("listen", on ? "listen mode on" : "listen mode off",
                   {{"STATE", on ? "on" : "off"}});
  }
  on_ = on;
  named_.reset();
  speakerNamed_ = false;
  if (on_) {
    read(stage);
  } else {
    player_.stop();
  }
  showSpeaker(stage);
}

void Listening::readAgain(rt::Stage& stage) {
  if (on_) read(stage);
}

void Listening::read(rt::Stage& stage) {
  shown_ = screenOf(stage);
  read_ = true;
  player_.play(guide::screenNarration(stage, voices_));
}

void Listening::update(rt::Stage& stage) {
  const Screen screen = screenOf(stage);
  if (shown_ != screen) {
    // The screen the reading was for has gone: the reading goes with it.
    if (shown_) player_.stop();
    shown_ = screen;
    read_ = false;
    named_.reset();
    speakerNamed_ = false;
  }
  if (on_ && !read_ && textAtRest(stage)) read(stage);
  showSpeaker(stage);
}

void Listening::showSpeaker(rt::Stage& stage) {
  std::vector<rt::Stage::OverlayPicture> overlay;
  if (const auto rect = speakerRect(stage)) {
    overlay.push_back({on_ ? "speaker_on.svg" : "speaker_off.svg", *rect});
  }
  if (overlay != stage.overlay()) stage.setOverlay(std::move(overlay));
}

std::optional<rt::Rect> Listening::speakerRect(const rt::Stage& stage) const {
  const rt::Clip* root = stage.root();
  if (!root || stage.ended() || guide::isReturnScreen(stage.layout(), root->currentFrame())) {
    return std::nullopt;
  }
  if (guide::screenNarration(stage, voices_).empty()) return std::nullopt;
  // The band's speaker slot, left of the home control, in the same place on every screen.
  return rt::ControlBand(stage.layout()).speaker();
}

std::span<const std::int16_t> Listening::renderTick(double framesPerSecond) {
  samples_.resize(rt::audio::samplesOfTick(ticks_++, framesPerSecond));
  player_.render(samples_);
  return samples_;
}

bool Listening::tap(rt::Stage& stage, rt::DisplayObject* target, std::string_view field,
                    rt::Point at, std::uint32_t ms) {
  const bool soon = ms - namedMs_ <= kSecondTapMs;
  if (const auto speaker = speakerRect(stage);
      speaker && at.x >= speaker->x && at.x < speaker->x + speaker->width && at.y >= speaker->y &&
      at.y < speaker->y + speaker->height) {
    if (!on_ || (speakerNamed_ && soon)) {
      toggle(stage);
    } else {
      named_.reset();
      speakerNamed_ = true;
      namedMs_ = ms;
      player_.play({"speaker"});
    }
    return false;
  }
  speakerNamed_ = false;
  if (!on_) return true;
  if (!target) {
    named_.reset();
    readAgain(stage);
    return true;
  }
  if (named_.lock().get() == target && namedField_ == field && soon) {
    named_.reset();
    return true;
  }
  auto name = guide::controlNarration(*target, field, voices_);
  // A control with nothing to say is pressed at once.
  if (name.empty()) return true;
  named_ = target->weak_from_this();
  namedField_ = std::string(field);
  namedMs_ = ms;
  player_.play(std::move(name));
  return false;
}

}  // namespace session
