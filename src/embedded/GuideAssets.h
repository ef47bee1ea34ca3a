#pragma once

#include "runtime/assets/Assets.h"

namespace guide {

// Every file the guide compiles in (layout data, pictures, fonts and texts), named by its path in
// the source tree: "layout/guide.layout", "layout/fonts/Scheherazade-Bold.ttf",
// "src/content/catalogue.txt". The build generates it, one source per file.
const rt::assets::Table& embeddedAssets();

// The guide's pictures (the SVG files of layout/pictures/), by the names the layout data gives
// them.
const rt::assets::Table& pictures();

}  // namespace guide
