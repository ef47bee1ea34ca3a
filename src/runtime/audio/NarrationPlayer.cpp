#include "runtime/audio/NarrationPlayer.h"

#include <opus.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace rt::audio {

NarrationPlayer::NarrationPlayer(const VoicePack& pack) : pack_(pack) {
  int error = 0;
  decoder_ = opus_decoder_create(kSampleRate, 1, &error);
  if (error != OPUS_OK) decoder_ = nullptr;
}

NarrationPlayer::~NarrationPlayer() {
  if (decoder_) opus_decoder_destroy(decoder_);
}

void NarrationPlayer::play(std::vector<std::string> items) {
  if (current_ || pause_ > 0 || fading_ > 0) {
    // What is spoken now fades out, and the new sequence starts once it has.
    stop();
    pending_ = std::move(items);
    pendingSet_ = true;
    return;
  }
  queue_ = std::move(items);
  std::reverse(queue_.begin(), queue_.end());
  sequenceSamples_ = 0;
  pause_ = 0;
  startNext();
}

void NarrationPlayer::stop() {
  queue_.clear();
  pendingSet_ = false;
  pending_.clear();
  if (current_ && fading_ == 0) fading_ = kFadeSamples;
  if (!current_) {
    pause_ = 0;
    fading_ = 0;
  }
}

bool NarrationPlayer::startNext() {
  while (!queue_.empty()) {
    const std::string name = queue_.back();
    queue_.pop_back();
    auto voice = pack_.find(name);
    if (!voice || !decoder_) continue;
    opus_decoder_ctl(decoder_, OPUS_RESET_STATE);
    current_ = Current{std::move(*voice), 0, 0, 0};
    current_->skip = current_->voice.preSkip;
    frame_.clear();
    framePos_ = 0;
    item_ = name;
    return true;
  }
  current_.reset();
  return false;
}

bool NarrationPlayer::decodePacket() {
  Current& current = *current_;
  if (current.packet >= current.voice.packets.size()) return false;
  const auto packet = current.voice.packets[current.packet++];
  frame_.resize(current.voice.frameSamples);
  const int got = opus_decode_float(decoder_, reinterpret_cast<const unsigned char*>(packet.data()),
                                    static_cast<opus_int32>(packet.size()), frame_.data(),
                                    current.voice.frameSamples, 0);
  frame_.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  framePos_ = 0;
  return true;
}

std::optional<float> NarrationPlayer::nextSample() {
  Current& current = *current_;
  while (true) {
    if (current.decoded >= current.voice.samples) return std::nullopt;
    if (framePos_ >= frame_.size() && !decodePacket()) return std::nullopt;
    if (framePos_ >= frame_.size()) continue;
    const float sample = frame_[framePos_++];
    if (current.skip > 0) {
      --current.skip;
      continue;
    }
    ++current.decoded;
    return sample;
  }
}

float NarrationPlayer::nextOutput(bool& speaking) {
  for (;;) {
    if (pause_ > 0) {
      --pause_;
      speaking = true;
      return 0;
    }
    if (!current_) {
      if (!queue_.empty() && startNext()) continue;
      return 0;
    }
    if (const auto next = nextSample()) {
      speaking = true;
      if (fading_ == 0) return *next;
      const float faded = *next * float(fading_) / kFadeSamples;
      if (--fading_ == 0) current_.reset();
      return faded;
    }
    // The voice has ended: the next item follows after a pause.
    current_.reset();
    fading_ = 0;
    if (queue_.empty()) return 0;
    pause_ = kPauseSamples;
  }
}

void NarrationPlayer::render(std::span<std::int16_t> out) {
  for (auto& slot : out) {
    if (!current_ && pause_ == 0 && pendingSet_) {
      pendingSet_ = false;
      play(std::exchange(pending_, {}));
    }
    bool speaking = false;
    const float sample = nextOutput(speaking);
    if (speaking) ++sequenceSamples_;
    slot = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
  }
}

std::size_t samplesOfTick(std::uint64_t tick, double framesPerSecond) {
  const auto end = [&](std::uint64_t n) {
    return static_cast<std::uint64_t>(
        std::floor(double(n) * NarrationPlayer::kSampleRate / framesPerSecond));
  };
  return static_cast<std::size_t>(end(tick + 1) - end(tick));
}

}  // namespace rt::audio
