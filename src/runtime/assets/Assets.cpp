#include "runtime/assets/Assets.h"

#include <algorithm>

namespace rt::assets {

std::span<const std::byte> find(std::string_view path) {
  const auto& table = all();
  auto it =
      std::find_if(table.begin(), table.end(), [&](const Asset& a) { return a.path == path; });
  return it == table.end() ? std::span<const std::byte>{} : it->bytes;
}

std::string_view text(std::string_view path) {
  auto bytes = find(path);
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace rt::assets
