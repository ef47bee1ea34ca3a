#pragma once

#include <cstddef>
#include <span>

#include "runtime/assets/Assets.h"

namespace guide {

// What the build lays out for the programs ahead of time; the build generates it.
const rt::assets::Table& laidOutAtBuild();

// The layouts of every text block the guide compiles in, with the guide's fonts, as a
// rt::text layout pack (runtime/text/engine/LayoutPack.h).
inline std::span<const std::byte> textLayouts() {
  return laidOutAtBuild().find("text-layouts.pack");
}

}  // namespace guide
