#pragma once

#include "runtime/clip/ClassRegistry.h"

namespace guide {

// Registers every class of the guide under the name the layout data uses.
void registerGuideClasses(rt::ClassRegistry& registry);

}  // namespace guide
