#include "window/SoundOut.h"

#include <SDL.h>

#include <iostream>
#include <vector>

namespace window {
namespace {

// The device is asked to read 480 samples at a time (20 ms at 24 kHz); a reading starts with one
// device buffer of silence (of the size the device took), so that a tick that comes a little
// late still finds samples waiting.
constexpr Uint16 kDeviceSamples = 480;
// More than this queued means the ticks ran ahead of the device: the surplus is let go.
constexpr double kMostQueuedSeconds = 0.5;

}  // namespace

SoundOut::SoundOut(bool wanted, int sampleRate) : sampleRate_(sampleRate) {
  if (!wanted) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    lose(SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kDeviceSamples;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    lose(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  deviceSamples_ = have.samples > 0 ? have.samples : kDeviceSamples;
  SDL_PauseAudioDevice(device_, 0);
}

SoundOut::~SoundOut() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (device_ != 0 || said_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOut::lose(const std::string& why) {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (said_) return;
  said_ = true;
  std::cerr << "pilgrim-guide: no sound (" << (why.empty() ? "no audio device" : why)
            << "); the guide goes on silently\n";
}

void SoundOut::deviceRemoved(std::uint32_t id) {
  if (device_ != 0 && id == device_) lose("the audio device went away");
}

void SoundOut::play(std::span<const std::int16_t> samples, bool speaking) {
  const bool carries = speaking || spoke_;
  const bool starts = speaking && !spoke_;
  spoke_ = speaking;
  if (device_ == 0 || !carries) return;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    lose("the audio device stopped");
    return;
  }
  const Uint32 bytes = static_cast<Uint32>(samples.size() * sizeof(std::int16_t));
  if (SDL_GetQueuedAudioSize(device_) > kMostQueuedSeconds * sampleRate_ * 2) {
    SDL_ClearQueuedAudio(device_);
  }
  if (starts && SDL_GetQueuedAudioSize(device_) == 0) {
    const std::vector<std::int16_t> lead(deviceSamples_, 0);
    SDL_QueueAudio(device_, lead.data(), static_cast<Uint32>(lead.size() * sizeof(std::int16_t)));
  }
  if (SDL_QueueAudio(device_, samples.data(), bytes) != 0) lose(SDL_GetError());
}

}  // namespace window
