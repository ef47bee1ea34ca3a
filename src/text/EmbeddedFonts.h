#pragma once

#include <span>
#include <string_view>

#include "runtime/fonts/EmbeddedFontClass.h"

namespace guide {

// The guide's two embedded font classes. Font_5 sets every text; Font_6 sets the digit runs of
// the content texts, drawing their ASCII digits with Font_5's own Persian digits (the font is
// derived from Font_5's by tools/fonts/make-digit-font.py).
inline constexpr rt::fonts::EmbeddedFontClass Font_5{"pilgrimguide.text.Font_5", "Guide Arabic",
                                                     "layout/fonts/Scheherazade-Bold.ttf"};
inline constexpr rt::fonts::EmbeddedFontClass Font_6{"pilgrimguide.text.Font_6", "B Compset",
                                                     "layout/fonts/GuideDigits-Bold.ttf"};

// Both classes, Font_5 first.
std::span<const rt::fonts::EmbeddedFontClass> embeddedFonts();

// The class with this full name (package path, a point, the class name), or null.
const rt::fonts::EmbeddedFontClass* findEmbeddedFont(std::string_view fullName);

// The class whose family markup names, or null.
const rt::fonts::EmbeddedFontClass* findEmbeddedFontByFamily(std::string_view family);

}  // namespace guide
