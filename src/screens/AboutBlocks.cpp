#include "screens/AboutBlocks.h"

#include "content/Catalogue.h"

namespace guide {

BlockDeclaration aboutBlock(std::string_view name, TextServiceKind service, int firstFrame,
                            int lastFrame, bool multiFrame) {
  BlockDeclaration block{name, service, firstFrame, lastFrame, {}, multiFrame, {}};
  if (const auto* text = builtAboutTexts().find(name)) {
    block.box = text->box;
    block.markup = text->markup;
  }
  return block;
}

}  // namespace guide
