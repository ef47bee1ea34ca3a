#pragma once

#include "content/Catalogue.h"
#include "runtime/model/Layout.h"

namespace guide {

// Checks what the guide's code expects of the layout data: the main sequence with its frames,
// labels and named children, the intro, the menu with its buttons, the overlay with its controls,
// the about clips and a kind for every content clip with room for its hold frame. Throws
// rt::LayoutError at the line of the first fault.
void checkLayoutRequirements(const rt::Layout& layout, const Catalogue& catalogue);

}  // namespace guide
