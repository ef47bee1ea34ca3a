#include "replay/WavOut.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "replay/Quoted.h"

namespace replay {
namespace {

// What failed, with the system's reason: the stream keeps none of its own.
std::runtime_error cannotWrite(const std::string& file) {
  return std::runtime_error("cannot write " + quotedWord(file) + ": " + std::strerror(errno));
}

void put(std::ofstream& out, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

}  // namespace

WavOut::WavOut(const std::string& file, int sampleRate)
    : out_(file, std::ios::binary | std::ios::trunc), file_(file), sampleRate_(sampleRate) {
  writeHeader();
  if (!out_) throw cannotWrite(file_);
}

void WavOut::writeHeader() {
  const auto data = static_cast<std::uint32_t>(samples_ * 2);
  out_.seekp(0);
  out_.write("RIFF", 4);
  put(out_, 36 + data, 4);
  out_.write("WAVEfmt ", 8);
  put(out_, 16, 4);
  put(out_, 1, 2);  // PCM
  put(out_, 1, 2);  // one channel
  put(out_, static_cast<std::uint32_t>(sampleRate_), 4);
  put(out_, static_cast<std::uint32_t>(sampleRate_ * 2), 4);
  put(out_, 2, 2);
  put(out_, 16, 2);
  out_.write("data", 4);
  put(out_, data, 4);
}

void WavOut::write(std::span<const std::int16_t> samples) {
  if (samples.empty()) return;
  out_.seekp(0, std::ios::end);
  for (const std::int16_t sample : samples) put(out_, static_cast<std::uint16_t>(sample), 2);
  samples_ += samples.size();
  writeHeader();
  out_.flush();
  if (!out_) throw cannotWrite(file_);
}

}  // namespace replay
