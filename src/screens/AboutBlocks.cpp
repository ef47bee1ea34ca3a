/*
 * Joins the box and markup found among the built about texts with the frames and flag passed by
 * the caller into one block declaration.
 */
#include "screens/AboutBlocks.h"

#include <stdexcept>
#include <string>

#include "content/Catalogue.h"

namespace guide {

BlockDeclaration aboutBlock(std::string_view name, TextServiceKind service, int firstFrame,
                            int lastFrame, bool multiFrame) {
  const auto* text = builtAboutTexts().find(name);
  if (!text) throw std::out_of_range("the about texts hold no block " + std::string(name));
  return {name, service, firstFrame, lastFrame, text->box, multiFrame, text->markup};
}

}  // namespace guide
