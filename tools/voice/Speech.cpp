#include "tools/voice/Speech.h"

#include <opus/opus.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

extern char** environ;

namespace voice {
namespace {

std::uint32_t le(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value |= std::uint32_t(std::uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

void put(std::vector<std::uint8_t>& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Runs `argv` and returns what it wrote on standard output; throws with its standard error's
// gist when it cannot start or fails.
std::string run(const std::vector<std::string>& argv) {
  int out[2];
  if (pipe(out) != 0) throw SpeechError("cannot make a pipe: " + std::string(std::strerror(errno)));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> args;
  for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (started != 0) {
    close(out[0]);
    throw SpeechError(argv[0] + " cannot be run (" + std::strerror(started) +
                      "): install it (scripts/deps.sh)");
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      break;
    }
  }
  close(out[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw SpeechError(argv[0] + " failed with status " +
                      std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
  }
  return bytes;
}

}  // namespace

Pcm readWav(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    throw SpeechError("not a WAV file");
  }
  int channels = 0, bits = 0, format = 0;
  Pcm pcm;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    std::size_t size = le(bytes, at + 4, 4);
    at += 8;
    if (id == "fmt " && at + 16 <= bytes.size()) {
      format = static_cast<int>(le(bytes, at, 2));
      channels = static_cast<int>(le(bytes, at + 2, 2));
      pcm.sampleRate = static_cast<int>(le(bytes, at + 4, 4));
      bits = static_cast<int>(le(bytes, at + 14, 2));
    } else if (id == "data") {
      if (size == 0 || size == 0xffffffffu || size > bytes.size() - at) size = bytes.size() - at;
      if (format != 1 || bits != 16 || channels < 1 || pcm.sampleRate <= 0) {
        throw SpeechError("a WAV file of 16-bit PCM is needed");
      }
      const std::size_t frames = size / (2 * static_cast<std::size_t>(channels));
      pcm.samples.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          sum += float(std::int16_t(le(bytes, at + (i * channels + c) * 2, 2))) / 32768.0f;
        }
        pcm.samples[i] = sum / float(channels);
      }
      return pcm;
    }
    at += size + (size & 1);
  }
  throw SpeechError("a WAV file without samples");
}

Pcm synthesise(const std::string& text, int wordsPerMinute) {
  // The text goes to espeak-ng as one argument, never through a shell.
  const Pcm pcm = readWav(
      run({"espeak-ng", "-v", "fa", "-s", std::to_string(wordsPerMinute), "--stdout", "--", text}));
  if (pcm.samples.empty()) throw SpeechError("espeak-ng said nothing");
  return pcm;
}

Pcm resample(const Pcm& pcm, int rate) {
  if (pcm.sampleRate == rate) return pcm;
  constexpr int kTaps = 24;
  const double ratio = double(rate) / pcm.sampleRate;
  // Below the lower of the two Nyquist frequencies, with a little room.
  const double cutoff = std::min(1.0, ratio) * 0.95;
  Pcm out;
  out.sampleRate = rate;
  const auto count = static_cast<std::size_t>(std::floor(double(pcm.samples.size()) * ratio));
  out.samples.resize(count);
  const auto size = static_cast<long>(pcm.samples.size());
  for (std::size_t i = 0; i < count; ++i) {
    const double centre = double(i) / ratio;
    const long first = static_cast<long>(std::floor(centre)) - kTaps + 1;
    double sum = 0, weights = 0;
    for (long j = first; j < first + 2 * kTaps; ++j) {
      const double x = centre - double(j);
      const double window = 0.5 + 0.5 * std::cos(M_PI * x / kTaps);
      const double arg = M_PI * x * cutoff;
      const double sinc = std::abs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
      const double w = window * sinc * cutoff;
      weights += w;
      if (j >= 0 && j < size) sum += w * pcm.samples[static_cast<std::size_t>(j)];
    }
    out.samples[i] = static_cast<float>(weights != 0 ? sum / weights * 1.0 : 0.0);
  }
  return out;
}

std::vector<std::uint8_t> encodeVoice(const Pcm& input) {
  const Pcm pcm = resample(input, kSampleRate);
  int error = 0;
  OpusEncoder* encoder = opus_encoder_create(kSampleRate, 1, OPUS_APPLICATION_VOIP, &error);
  if (!encoder || error != OPUS_OK) throw SpeechError("cannot start the Opus encoder");
  opus_encoder_ctl(encoder, OPUS_SET_BITRATE(kBitrate));
  opus_encoder_ctl(encoder, OPUS_SET_VBR(0));
  opus_encoder_ctl(encoder, OPUS_SET_COMPLEXITY(10));
  opus_encoder_ctl(encoder, OPUS_SET_SIGNAL(OPUS_SIGNAL_VOICE));
  opus_int32 lookahead = 0;
  opus_encoder_ctl(encoder, OPUS_GET_LOOKAHEAD(&lookahead));
  // The encoder's delay is skipped when decoding: feed that much more, so nothing is cut.
  std::vector<float> samples = pcm.samples;
  samples.resize(samples.size() + static_cast<std::size_t>(lookahead), 0.0f);
  const std::size_t packets = (samples.size() + kFrameSamples - 1) / kFrameSamples;
  samples.resize(packets * kFrameSamples, 0.0f);
  std::vector<std::uint8_t> out;
  put(out, kSampleRate, 4);
  put(out, static_cast<std::uint32_t>(pcm.samples.size()), 4);
  put(out, static_cast<std::uint32_t>(lookahead), 2);
  put(out, kFrameSamples, 2);
  put(out, static_cast<std::uint32_t>(packets), 4);
  unsigned char packet[1500];
  for (std::size_t i = 0; i < packets; ++i) {
    const opus_int32 length = opus_encode_float(encoder, samples.data() + i * kFrameSamples,
                                                kFrameSamples, packet, sizeof packet);
    if (length < 0) {
      opus_encoder_destroy(encoder);
      throw SpeechError(std::string("Opus cannot encode: ") + opus_strerror(length));
    }
    put(out, static_cast<std::uint32_t>(length), 2);
    out.insert(out.end(), packet, packet + length);
  }
  opus_encoder_destroy(encoder);
  return out;
}

std::string wavBytes(const Pcm& pcm) {
  std::vector<std::uint8_t> out;
  const auto data = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  put(out, 36 + data, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  put(out, 16, 4);
  put(out, 1, 2);
  put(out, 1, 2);
  put(out, static_cast<std::uint32_t>(pcm.sampleRate), 4);
  put(out, static_cast<std::uint32_t>(pcm.sampleRate * 2), 4);
  put(out, 2, 2);
  put(out, 16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  put(out, data, 4);
  for (float s : pcm.samples) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    put(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
  }
  return std::string(out.begin(), out.end());
}

}  // namespace voice
