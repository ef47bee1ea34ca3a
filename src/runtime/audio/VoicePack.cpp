#include "runtime/audio/VoicePack.h"

#include <algorithm>

namespace rt::audio {
namespace {

// Reads little-endian numbers from a span; once it runs past the end it stays failed.
class Reader {
 public:
  explicit Reader(std::span<const std::byte> bytes) : bytes_(bytes) {}
  std::uint32_t number(int width) {
    if (!ok_ || pos_ + width > bytes_.size()) {
      ok_ = false;
      return 0;
    }
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value |= std::uint32_t(bytes_[pos_ + i]) << (8 * i);
    pos_ += width;
    return value;
  }
  std::span<const std::byte> take(std::size_t count) {
    if (!ok_ || pos_ + count > bytes_.size()) {
      ok_ = false;
      return {};
    }
    auto out = bytes_.subspan(pos_, count);
    pos_ += count;
    return out;
  }
  bool ok() const { return ok_; }

 private:
  std::span<const std::byte> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

VoicePack::VoicePack(std::span<const std::byte> bytes) {
  Reader reader(bytes);
  const auto magic = reader.take(kVoicePackMagic.size());
  if (!reader.ok() || std::string_view(reinterpret_cast<const char*>(magic.data()), magic.size()) !=
                          kVoicePackMagic) {
    return;
  }
  const std::uint32_t count = reader.number(4);
  std::vector<Entry> entries;
  for (std::uint32_t i = 0; i < count && reader.ok(); ++i) {
    const auto name = reader.take(reader.number(2));
    const std::uint32_t offset = reader.number(4), length = reader.number(4);
    if (!reader.ok() || offset > bytes.size() || length > bytes.size() - offset) return;
    entries.push_back({std::string_view(reinterpret_cast<const char*>(name.data()), name.size()),
                       bytes.subspan(offset, length)});
  }
  if (!reader.ok()) return;
  entries_ = std::move(entries);
}

std::optional<Voice> VoicePack::find(std::string_view name) const {
  const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.name == name; });
  if (entry == entries_.end()) return std::nullopt;
  Reader reader(entry->bytes);
  Voice voice;
  voice.sampleRate = reader.number(4);
  voice.samples = reader.number(4);
  voice.preSkip = static_cast<std::uint16_t>(reader.number(2));
  voice.frameSamples = static_cast<std::uint16_t>(reader.number(2));
  const std::uint32_t packets = reader.number(4);
  for (std::uint32_t i = 0; i < packets && reader.ok(); ++i) {
    voice.packets.push_back(reader.take(reader.number(2)));
  }
  if (!reader.ok() || voice.sampleRate == 0 || voice.frameSamples == 0) return std::nullopt;
  return voice;
}

bool VoicePack::contains(std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> VoicePack::names() const {
  std::vector<std::string> out;
  for (const auto& entry : entries_) out.emplace_back(entry.name);
  return out;
}

}  // namespace rt::audio
