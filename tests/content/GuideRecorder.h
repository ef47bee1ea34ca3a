#pragma once

#include <string_view>
#include <vector>

#include "Recording.h"

namespace audit {

// Builds the guide as the program does, shows every frame of the main sequence and lets each
// screen play until its clips hold, and records every registration of every instance built on the
// way, with the service calls of its construction. Each class of `classesToCover` that no screen
// built is then built once on its own, so that its registrations are recorded as well.
Recording recordGuide(const std::vector<std::string_view>& classesToCover);

}  // namespace audit
