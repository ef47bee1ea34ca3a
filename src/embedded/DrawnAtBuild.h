#pragma once

#include <cstddef>
#include <span>

#include "runtime/assets/Assets.h"

namespace guide {

// What the build draws for the programs ahead of time; the build generates it.
const rt::assets::Table& drawnAtBuild();

// The pictures of the guide's first frame at the design size, as a rt::render::RasterPack.
inline std::span<const std::byte> firstFrameRasters() {
  return drawnAtBuild().find("first-frame.rasters");
}

}  // namespace guide
