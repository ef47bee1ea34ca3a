#pragma once

#include <vector>

#include "content/Catalogue.h"
#include "runtime/model/LayoutParser.h"

namespace guide {

// The clip kinds of the content clips follow from their entries: a clip shows its frames 1 to
// its hold frame (a static clip one frame), and every block that enters — a one-phase block, a
// moving copy — does so with the layout's motion `text_in_F`, F being its first frame. A resting
// copy rests.
std::vector<rt::ExtraKind> contentKinds(const Catalogue& catalogue);

}  // namespace guide
