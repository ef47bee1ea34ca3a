/*
 * Finds compiled-in files by a linear scan of their names, so the first of two equal names wins.
 * Results are views of bytes kept elsewhere.
 */
#include "runtime/assets/Assets.h"

#include <algorithm>

namespace rt::assets {

const Asset* Table::entry(std::string_view name) const {
  auto it =
      std::find_if(assets_.begin(), assets_.end(), [&](const Asset& a) { return a.name == name; });
  return it == assets_.end() ? nullptr : &*it;
}

// An asset of zero bytes looks like a missing one here; contains() tells them apart.
std::span<const std::byte> Table::find(std::string_view name) const {
  const Asset* found = entry(name);
  return found ? found->bytes : std::span<const std::byte>{};
}

bool Table::contains(std::string_view name) const { return entry(name) != nullptr; }

std::string_view Table::text(std::string_view name) const {
  auto bytes = find(name);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

Table Table::folder(std::string_view prefix) const {
  std::vector<Asset> inside;
  for (const Asset& a : assets_) {
    // A name equal to the prefix is left out, as it would become empty.
    if (a.name.size() > prefix.size() && a.name.starts_with(prefix)) {
      inside.push_back({a.name.substr(prefix.size()), a.bytes});
    }
  }
  return Table(std::move(inside));
}

}  // namespace rt::assets
