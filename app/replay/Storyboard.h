#pragma once

#include "runtime/render/PngFile.h"

namespace replay {

// Writes a contact sheet of every screen of the main sequence as a PNG: each screen is shown at
// rest (see forEachScreenAtRest), drawn small by the window's renderer and captioned with its
// frame number and label in the guide's own font. A return screen passes on at once; its caption
// names the screen that is shown instead. The sheet comes from a guide of its own, so it changes no
// running guide. Returns false, with the file's failure set, when it cannot be written.
bool writeStoryboard(rt::render::PngFile& file);

}  // namespace replay
