#pragma once

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace replay {

// A WAV file of 16-bit samples of one channel, written as they come; its header's lengths are
// made right whenever samples are added, so the file is whole after every tick.
class WavOut {
 public:
  // Throws std::runtime_error, with the system's reason, when the file cannot be written.
  WavOut(const std::string& file, int sampleRate);
  void write(std::span<const std::int16_t> samples);

 private:
  void writeHeader();

  std::ofstream out_;
  std::string file_;
  int sampleRate_;
  std::uint64_t samples_ = 0;
};

}  // namespace replay
