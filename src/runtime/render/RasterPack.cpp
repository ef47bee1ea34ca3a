/*
 * Lays out a set of rasters as one string of header text and pixel blocks, and reads such bytes
 * back into an index by picture and size. Writing fixes the offsets before the first pixel is put
 * down. Reading keeps pointers into the caller's bytes and copies no pixels, so those bytes must
 * outlive the index.
 */
#include "runtime/render/RasterPack.h"

#include <sstream>
#include <string_view>

namespace rt::render {
namespace {

constexpr std::size_t kAlignment = 16;

// Rounds up to a multiple of the alignment: 16 stays 16, 17 becomes 32.
std::size_t aligned(std::size_t offset) {
  return (offset + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

RasterPack::RasterPack(std::span<const std::byte> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::size_t end = text.find("\n\n");
  if (end == std::string_view::npos) return;
  std::istringstream header{std::string(text.substr(0, end))};
  std::string line;
  std::map<PictureSize, Entry> entries;
  while (std::getline(header, line)) {
    std::istringstream fields(line);
    PictureSize picture;
    int stride = 0;
    std::size_t offset = 0;
    if (!(fields >> picture.asset >> picture.width >> picture.height >> stride >> offset)) return;
    const auto size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(picture.height);
    // The offset is compared with the total first, so the subtraction after it cannot wrap below
    // zero. One bad line leaves the whole index empty, since entries_ is filled only after the
    // loop.
    if (picture.width <= 0 || picture.height <= 0 || stride < 4 * picture.width ||
        offset % kAlignment != 0 || offset > bytes.size() || size > bytes.size() - offset) {
      return;
    }
    entries.insert_or_assign(picture, Entry{bytes.data() + offset, stride});
  }
  entries_ = std::move(entries);
}

const std::byte* RasterPack::find(const PictureSize& picture, int& stride) const {
  auto it = entries_.find(picture);
  if (it == entries_.end()) return nullptr;
  stride = it->second.stride;
  return it->second.pixels;
}

std::string RasterPack::write(const std::vector<Raster>& rasters) {
  // The header's length decides where the pixels start, and the offsets are in the header: lay
  // it out with offsets of a fixed width.
  constexpr int kOffsetDigits = 12;
  std::size_t headerSize = 0;
  for (const Raster& raster : rasters) {
    // The 5 is four spaces and a newline. For "a.svg" at 10 by 10 with stride 40, a line takes 5 +
    // 2 + 2 + 2 + 12 + 5 = 28 bytes; with the empty line's byte the pixels start at aligned(29) =
    // 32.
    headerSize += raster.picture.asset.size() + std::to_string(raster.picture.width).size() +
                  std::to_string(raster.picture.height).size() +
                  std::to_string(raster.stride).size() + kOffsetDigits + 5;
  }
  headerSize += 1;
  std::string header;
  std::size_t offset = aligned(headerSize);
  std::vector<std::size_t> offsets;
  for (const Raster& raster : rasters) {
    std::string digits = std::to_string(offset);
    // The leading zeros do no harm on reading, as a stream extracts decimal by default.
    digits.insert(0, kOffsetDigits - digits.size(), '0');
    header += raster.picture.asset + " " + std::to_string(raster.picture.width) + " " +
              std::to_string(raster.picture.height) + " " + std::to_string(raster.stride) + " " +
              digits + "\n";
    offsets.push_back(offset);
    offset = aligned(offset + raster.pixels.size());
  }
  header += "\n";
  std::string pack = header;
  for (std::size_t i = 0; i < rasters.size(); ++i) {
    // Fills the gap up to the raster's aligned offset with zero bytes.
    pack.resize(offsets[i], '\0');
    pack.append(reinterpret_cast<const char*>(rasters[i].pixels.data()), rasters[i].pixels.size());
  }
  return pack;
}

}  // namespace rt::render
