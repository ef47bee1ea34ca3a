#pragma once

#include <string_view>

namespace rt {

// A fault the runtime survives (a class left out, a text block not drawn) is said on standard
// error as one line, after the name that the program gives itself.
void setProgramName(std::string_view name);
void warn(std::string_view message);
// Hands every later warning to `sink` instead (the system journal, say); nullptr: standard
// error again.
using WarningSink = void (*)(std::string_view message);
void setWarningSink(WarningSink sink);

}  // namespace rt
