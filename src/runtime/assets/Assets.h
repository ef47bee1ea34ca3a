#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace rt::assets {

// A file compiled into the program, under the name its users look it up by.
struct Asset {
  std::string_view name;
  std::span<const std::byte> bytes;
};

// The compiled-in files that a program hands to the runtime: the runtime itself holds none. The
// table refers to the bytes; they stay where the program keeps them.
class Table {
 public:
  Table() = default;
  explicit Table(std::vector<Asset> assets) : assets_(std::move(assets)) {}

  // The bytes of the asset called `name`, or an empty span when the table has none.
  std::span<const std::byte> find(std::string_view name) const;
  bool contains(std::string_view name) const;

  // The asset's bytes as text.
  std::string_view text(std::string_view name) const;

  // The assets whose names begin with `prefix`, named by the rest ("layout/pictures/" makes
  // "layout/pictures/cover.svg" into "cover.svg").
  Table folder(std::string_view prefix) const;

  const std::vector<Asset>& entries() const { return assets_; }

 private:
  const Asset* entry(std::string_view name) const;

  std::vector<Asset> assets_;
};

}  // namespace rt::assets
