#pragma once

#include <string>

namespace replay {

// Writes a contact sheet of every screen of the main sequence as a PNG: each screen is shown at
// rest (see forEachScreenAtRest), drawn small by the window's renderer and captioned with its
// frame number and label in the guide's own font. A return screen passes on at once; its caption
// names the screen that is shown instead. The sheet comes from a guide of its own, so it changes no
// running guide. Returns false when the file cannot be written.
bool writeStoryboard(const std::string& file);

}  // namespace replay
