#pragma once

#include <string_view>

namespace rt {

// A fault the runtime survives (a class left out, a text block not drawn) is said on standard
// error as one line, after the name that the program gives itself.
void setProgramName(std::string_view name);
void warn(std::string_view message);

}  // namespace rt
