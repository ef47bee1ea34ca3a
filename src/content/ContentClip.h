#pragma once

#include <vector>

#include "content/Catalogue.h"
#include "runtime/clip/Clip.h"
#include "text/TextClass.h"

namespace guide {

// The one shape of all 97 content clips: the blocks of its catalogue entry, registered through
// the static text service, and, unless the clip is static, a hold at the hold frame.
class ContentClip : public rt::Clip, public TextClass {
 public:
  ContentClip(const rt::ObjectInit& init, const CatalogueEntry& entry);

  // One member per block, named as the block.
  std::vector<StaticText> staticTexts;
};

// The embedded font classes an entry names ("Font_5", "Font_6"), in order.
std::vector<rt::fonts::EmbeddedFontClass> fontsOf(const std::vector<std::string>& names);

}  // namespace guide
