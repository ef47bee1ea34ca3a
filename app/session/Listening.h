#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/audio/NarrationPlayer.h"
#include "runtime/audio/VoicePack.h"
#include "runtime/model/Geometry.h"

namespace rt {
class Stage;
class DisplayObject;
}  // namespace rt

namespace session {

// Listen mode: the guide read aloud. While it is on, every screen is read once its text has
// come to rest, and the reading stops (with a short fade) when the screen leaves; a tap on no
// button reads the screen again; a first tap on a button says the button's name and does
// nothing else, and a second tap on the same button within two seconds presses it. A speaker
// control on every screen that speaks turns the mode on and off and shows which it is.
//
// The samples it speaks are a function of guide ticks alone: `renderTick` hands out one tick's
// worth of samples for each tick the guide runs, so a window and the replay tool that run the
// same ticks and input hear the same thing.
class Listening {
 public:
  // Two taps on one button this close together press it.
  static constexpr std::uint32_t kSecondTapMs = 2000;

  Listening(const rt::audio::VoicePack& voices, bool on);

  bool on() const { return on_; }
  // Listen mode on (the screen is read from its start) or off (what is spoken fades out).
  void setOn(bool on, rt::Stage& stage);
  void toggle(rt::Stage& stage) { setOn(!on_, stage); }
  // Reads the screen shown again from its start, in listen mode.
  void readAgain(rt::Stage& stage);

  // After input or a tick: a screen that has left stops being read, one that has come to rest is
  // read, and the speaker control is drawn where the screen speaks.
  void update(rt::Stage& stage);
  // The samples of the tick that has just run, at NarrationPlayer::kSampleRate.
  std::span<const std::int16_t> renderTick(double framesPerSecond);

  // The tap filter of the stage's pointer input (see rt::PointerInput::setTapFilter).
  bool tap(rt::Stage& stage, rt::DisplayObject* target, std::string_view field, rt::Point at,
           std::uint32_t ms);

  // Where the speaker control stands on the screen shown, or none where the screen says nothing.
  std::optional<rt::Rect> speakerRect(const rt::Stage& stage) const;

  const rt::audio::NarrationPlayer& player() const { return player_; }
  // Whether anything was spoken since listen mode last began.
  bool spoke() const { return !player_.item().empty(); }

 private:
  // A screen as the reader meets it: which frame, and whether the exit question shows.
  struct Screen {
    const rt::Stage* stage = nullptr;
    int frame = 0;
    bool question = false;
    bool operator==(const Screen&) const = default;
  };
  static Screen screenOf(const rt::Stage& stage);
  static bool textAtRest(const rt::Stage& stage);
  void read(rt::Stage& stage);
  void showSpeaker(rt::Stage& stage);

  const rt::audio::VoicePack& voices_;
  rt::audio::NarrationPlayer player_;
  bool on_ = false;
  std::optional<Screen> shown_;
  bool read_ = false;  // the screen shown has been read since it came
  // The button that a first tap named, and when.
  std::weak_ptr<rt::DisplayObject> named_;
  std::string namedField_;
  bool speakerNamed_ = false;
  std::uint32_t namedMs_ = 0;
  std::uint64_t ticks_ = 0;
  std::vector<std::int16_t> samples_;
};

}  // namespace session
