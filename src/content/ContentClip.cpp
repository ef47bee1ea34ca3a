/*
 * Builds a clip from its catalogue entry: the constructor sets the hold, then makes a StaticText
 * and a declaration for each block, in the same order, and registers the declarations together
 * with the entry's fonts.
 */
#include "content/ContentClip.h"

#include "text/EmbeddedFonts.h"

namespace guide {

std::vector<rt::fonts::EmbeddedFontClass> fontsOf(const std::vector<std::string>& names) {
  std::vector<rt::fonts::EmbeddedFontClass> fonts;
  for (const auto& name : names) {
    // A name that is not found is dropped without an error; readCatalogue() refuses such names
    // earlier.
    if (const auto* font = guide::findEmbeddedFont("pilgrimguide.text." + name)) {
      fonts.push_back(*font);
    }
  }
  return fonts;
}

ContentClip::ContentClip(const rt::ObjectInit& init, const CatalogueEntry& entry) : rt::Clip(init) {
  if (entry.holdFrame) setFrameAction(*entry.holdFrame, [this] { hold(); });
  std::vector<BlockDeclaration> blocks;
  for (const auto& block : entry.blocks) {
    staticTexts.push_back({block.name});
    blocks.push_back({block.name, TextServiceKind::Static, block.firstFrame, block.lastFrame,
                      block.box, entry.kind != ContentKind::Static, block.markup});
  }
  registerTextBlocks(*this, TextServiceKind::Static, fontsOf(entry.fonts), blocks);
}

}  // namespace guide
