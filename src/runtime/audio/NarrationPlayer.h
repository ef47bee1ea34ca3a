#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/audio/VoicePack.h"

struct OpusDecoder;

namespace rt::audio {

// Speaks narrations from a voice pack, one sequence at a time, as samples of one channel at
// 24 kHz. It is a pure function of the calls made on it: a window and the replay tool that ask
// for the same samples after the same calls get the same samples, whatever the clock says.
// Decoding is incremental, one Opus packet ahead of what is asked for, so it holds a few
// kilobytes whatever the narration's length. A new sequence never overlaps the one before: that
// one fades out first.
class NarrationPlayer {
 public:
  static constexpr int kSampleRate = 24000;
  // A fade out takes 30 ms: short enough to be a stop, long enough not to click.
  static constexpr int kFadeSamples = kSampleRate * 30 / 1000;
  // Between the items of one sequence: the pause of a full stop.
  static constexpr int kPauseSamples = kSampleRate * 350 / 1000;

  explicit NarrationPlayer(const VoicePack& pack);
  ~NarrationPlayer();
  NarrationPlayer(const NarrationPlayer&) = delete;
  NarrationPlayer& operator=(const NarrationPlayer&) = delete;

  // Speaks `items` one after another (names the pack lacks are passed over); what was being
  // spoken fades out first.
  void play(std::vector<std::string> items);
  // Fades out what is being spoken.
  void stop();

  // Writes the next samples into `out`: speech, or silence once nothing is spoken.
  void render(std::span<std::int16_t> out);

  // Whether samples of speech are still to come.
  bool playing() const { return current_.has_value() || !queue_.empty() || fading_ > 0; }
  // The item being spoken, or the last one spoken; empty before any.
  const std::string& item() const { return item_; }
  // Milliseconds of the sequence spoken so far.
  std::int64_t milliseconds() const { return sequenceSamples_ * 1000 / kSampleRate; }

 private:
  struct Current {
    Voice voice;
    std::size_t packet = 0;
    std::uint32_t decoded = 0;  // samples of the voice handed out, pre-skip excluded
    int skip = 0;               // pre-skip still to drop
  };
  bool startNext();
  // The next sample of the current voice, or none once it has ended.
  std::optional<float> nextSample();
  bool decodePacket();
  // The next sample to hand out; `speaking` is set where it belongs to the sequence.
  float nextOutput(bool& speaking);

  const VoicePack& pack_;
  OpusDecoder* decoder_ = nullptr;
  std::vector<std::string> queue_;
  std::optional<Current> current_;
  std::vector<float> frame_;
  std::size_t framePos_ = 0;
  int pause_ = 0;
  int fading_ = 0;                    // samples of fade left; the current voice ends with it
  std::vector<std::string> pending_;  // the sequence that waits for a fade to end
  bool pendingSet_ = false;
  std::string item_;
  std::int64_t sequenceSamples_ = 0;
};

// How many samples a tick of a guide running at `framesPerSecond` lasts: tick `n` ends at sample
// floor((n + 1) × rate / fps), so no rounding adds up over a long run.
std::size_t samplesOfTick(std::uint64_t tick, double framesPerSecond);

}  // namespace rt::audio
