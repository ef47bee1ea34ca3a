#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace rt::assets {

// A file of the build compiled into the executable, keyed by its path in the source tree
// ("layout/fonts/Scheherazade-Bold.ttf", "layout/guide.layout", "src/content/catalogue.txt").
struct Asset {
  std::string_view path;
  std::span<const std::byte> bytes;
};

// Every embedded asset, in a fixed order.
const std::vector<Asset>& all();

// The bytes of the asset at `path`, or an empty span when the build has none.
std::span<const std::byte> find(std::string_view path);

// The asset's bytes as text.
std::string_view text(std::string_view path);

}  // namespace rt::assets
