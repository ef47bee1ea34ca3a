#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt::audio {

// One spoken narration as the build encoded it: Opus packets of one channel, each decoding to
// `frameSamples` samples at `sampleRate`, of which the first `preSkip` are the encoder's delay
// and everything after `samples` is padding.
struct Voice {
  std::uint32_t sampleRate = 0;
  std::uint32_t samples = 0;
  std::uint16_t preSkip = 0;
  std::uint16_t frameSamples = 0;
  std::vector<std::span<const std::byte>> packets;
  double seconds() const { return sampleRate ? double(samples) / sampleRate : 0; }
};

// The narrations compiled into the program, by name. The pack is the build's own simple
// container, little-endian throughout:
//   "PGVOICE1", u32 count, count × (u16 name length, name, u32 offset, u32 length),
//   and at each offset: u32 sample rate, u32 samples, u16 pre-skip, u16 frame samples,
//   u32 packet count, packet count × (u16 length, bytes).
// The bytes stay where the program keeps them; a voice's packets are read when it is asked for.
class VoicePack {
 public:
  VoicePack() = default;
  // An empty pack where `bytes` is not one, or is cut short.
  explicit VoicePack(std::span<const std::byte> bytes);

  std::optional<Voice> find(std::string_view name) const;
  bool contains(std::string_view name) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string_view name;
    std::span<const std::byte> bytes;
  };
  std::vector<Entry> entries_;
};

inline constexpr std::string_view kVoicePackMagic = "PGVOICE1";

}  // namespace rt::audio
