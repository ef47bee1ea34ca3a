#pragma once

#include <string_view>

namespace rt::fonts {

// A font compiled into the program: the class name that registers it, the family name that markup
// uses for it, and the path of its TrueType file among the embedded assets.
struct EmbeddedFontClass {
  std::string_view className;
  std::string_view family;
  std::string_view assetPath;
};

}  // namespace rt::fonts
