/*
 * Looks up the two font classes in a fixed table, by full name or by family. Both lookups share
 * findBy(), which is told the member to compare.
 */
#include "text/EmbeddedFonts.h"

#include <algorithm>
#include <array>

namespace guide {
namespace {

constexpr std::array<rt::fonts::EmbeddedFontClass, 2> kFonts{Font_5, Font_6};

// Matches exactly, case included. The result points into kFonts, which has static storage, so
// callers may keep it.
template <typename Field>
const rt::fonts::EmbeddedFontClass* findBy(Field field, std::string_view value) {
  auto it = std::find_if(kFonts.begin(), kFonts.end(),
                         [&](const rt::fonts::EmbeddedFontClass& f) { return f.*field == value; });
  return it == kFonts.end() ? nullptr : &*it;
}

}  // namespace

std::span<const rt::fonts::EmbeddedFontClass> embeddedFonts() { return kFonts; }

const rt::fonts::EmbeddedFontClass* findEmbeddedFont(std::string_view fullName) {
  return findBy(&rt::fonts::EmbeddedFontClass::className, fullName);
}

const rt::fonts::EmbeddedFontClass* findEmbeddedFontByFamily(std::string_view family) {
  return findBy(&rt::fonts::EmbeddedFontClass::family, family);
}

}  // namespace guide
