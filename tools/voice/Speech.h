#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace voice {

// The voice's fixed settings: one channel at 24 kHz (a rate that Opus codes natively and that
// divides into whole samples per frame at the guide's frame rate), 20 ms packets at a constant
// 20 kbit/s, made for speech.
inline constexpr int kSampleRate = 24000;
inline constexpr int kFrameSamples = 480;
inline constexpr int kBitrate = 20000;

// What could not be made into a voice, and why.
class SpeechError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Pcm {
  int sampleRate = 0;
  std::vector<float> samples;  // one channel, -1 to 1
};

// A WAV file of 16-bit PCM (any rate, its channels mixed down). A length of 0 or of all ones in
// its header, as a program writing to a pipe leaves it, means the data runs to the end.
Pcm readWav(std::string_view bytes);

// `text` spoken by espeak-ng's Persian voice; throws SpeechError when espeak-ng cannot be run or
// fails.
Pcm synthesise(const std::string& text, int wordsPerMinute);

// `pcm` at `rate`, through a windowed-sinc filter.
Pcm resample(const Pcm& pcm, int rate);

// The voice as the pack holds one (see rt::audio::VoicePack): encoded with Opus at the fixed
// settings above. The same samples give the same bytes.
std::vector<std::uint8_t> encodeVoice(const Pcm& pcm);

// Writes `pcm` as a 16-bit WAV file.
std::string wavBytes(const Pcm& pcm);

}  // namespace voice
