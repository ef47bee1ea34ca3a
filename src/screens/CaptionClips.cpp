/*
 * Constructs four display objects that show static text of the about section. Each constructor
 * builds its declarations with aboutBlock() and passes them to registerTextBlocks() along with a
 * font list that holds Font_5 alone. The text members already exist at that call, since members
 * are initialised before the constructor's body runs.
 */
#include "screens/CaptionClips.h"

#include "screens/AboutBlocks.h"
#include "text/EmbeddedFonts.h"

namespace guide {
namespace {

// Font_5 has static storage, so the one-element span stays valid after the return.
std::span<const rt::fonts::EmbeddedFontClass> guideArabicOnly() { return {&guide::Font_5, 1}; }

}  // namespace

mvimatninterdar_308::mvimatninterdar_308(const rt::ObjectInit& init) : rt::Clip(init) {
  const BlockDeclaration blocks[] = {
      aboutBlock("__id136_", TextServiceKind::Static, 1, 1, false),
      aboutBlock("__id137_", TextServiceKind::Static, 1, 1, false),
  };
  registerTextBlocks(*this, TextServiceKind::Static, guideArabicOnly(), blocks);
}

Symbol1_309::Symbol1_309(const rt::ObjectInit& init) : rt::Clip(init) {
  const BlockDeclaration blocks[] = {aboutBlock("__id138_", TextServiceKind::Static, 1, 1, false)};
  registerTextBlocks(*this, TextServiceKind::Static, guideArabicOnly(), blocks);
}

mviarrmspelum_11::mviarrmspelum_11(const rt::ObjectInit& init) : rt::Clip(init) {
  const BlockDeclaration blocks[] = {aboutBlock("__id0_", TextServiceKind::Static, 1, 1, false)};
  // Checked through the field service, registered and completed through the static one.
  registerTextBlocks(*this, TextServiceKind::Field, guideArabicOnly(), blocks);
}

Symbol1jhgf_311::Symbol1jhgf_311(const rt::ObjectInit& init) : rt::Button(init) {
  // The three states name the same block and so get the same box and markup.
  const BlockDeclaration blocks[] = {
      aboutBlock("__id139_", TextServiceKind::Static, rt::Button::kUp, -1, false),
      aboutBlock("__id139_", TextServiceKind::Static, rt::Button::kOver, -1, false),
      aboutBlock("__id139_", TextServiceKind::Static, rt::Button::kDown, -1, false),
  };
  registerTextBlocks(*this, TextServiceKind::Static, guideArabicOnly(), blocks);
}

}  // namespace guide
