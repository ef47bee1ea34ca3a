#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace window {

// The window's sound: narration samples handed over tick by tick and queued on SDL's own audio
// device (one channel at 24 kHz; SDL converts where the device wants another form). No device,
// or one that goes away while the guide runs, leaves the guide silent and is said once on
// standard error; nothing else changes. SDL's audio thread reads only SDL's own queue, so
// nothing of the guide is shared with it.
class SoundOut {
 public:
  // Opens no device when `wanted` is false.
  SoundOut(bool wanted, int sampleRate);
  ~SoundOut();
  SoundOut(const SoundOut&) = delete;
  SoundOut& operator=(const SoundOut&) = delete;

  // Queues one tick's samples; `speaking` says whether they carry speech. Silence between
  // readings is left to the device, and the first samples of a reading come after a little
  // silence of their own, so that the queue never runs dry while the ticks come at their pace.
  void play(std::span<const std::int16_t> samples, bool speaking);
  // SDL said that device `id` has gone.
  void deviceRemoved(std::uint32_t id);
  bool open() const { return device_ != 0; }

 private:
  void lose(const std::string& why);

  std::uint32_t device_ = 0;
  int sampleRate_;
  int deviceSamples_ = 0;  // how many samples the device reads at a time
  bool spoke_ = false;
  bool said_ = false;
};

}  // namespace window
