#pragma once

#include <string_view>

#include "text/TextClass.h"

namespace guide {

// The declaration of one about-section block: its box and markup from the built texts, its
// frames and flags from the class that shows it. The name is one of kAboutBlockNames, which the
// build's check finds in the about texts; any other throws std::out_of_range.
BlockDeclaration aboutBlock(std::string_view name, TextServiceKind service, int firstFrame,
                            int lastFrame, bool multiFrame);

}  // namespace guide
