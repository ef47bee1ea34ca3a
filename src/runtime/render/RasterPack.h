#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace rt::render {

// A picture of the program's table at a pixel size.
struct PictureSize {
  std::string asset;
  int width = 0;
  int height = 0;
  auto operator<=>(const PictureSize&) const = default;
};

// Pictures drawn into pixels once, at build time, and compiled into the program: what the program
// shows first is on screen without waiting for a picture to be drawn. A pack is a header of text,
// one line per picture ("ASSET WIDTH HEIGHT STRIDE OFFSET"), an empty line, then each picture's
// premultiplied ARGB32 rows from its offset (a multiple of 16 bytes from the pack's start).
class RasterPack {
 public:
  struct Raster {
    PictureSize picture;
    std::vector<unsigned char> pixels;  // rows `stride` bytes apart
    int stride = 0;
  };

  RasterPack() = default;
  // Reads a pack that stays where it is; a pack that does not read as one holds nothing.
  explicit RasterPack(std::span<const std::byte> bytes);

  // The pixels of `picture` in the pack, with their stride, or null.
  const std::byte* find(const PictureSize& picture, int& stride) const;
  bool empty() const { return entries_.empty(); }

  static std::string write(const std::vector<Raster>& rasters);

 private:
  struct Entry {
    const std::byte* pixels;
    int stride;
  };
  std::map<PictureSize, Entry> entries_;
};

}  // namespace rt::render
