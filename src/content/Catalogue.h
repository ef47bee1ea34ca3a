#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/model/Geometry.h"

namespace guide {

enum class ContentKind { OnePhase, TwoPhase, Static };

// One block of a content clip or of the about section, with the line its markup stands on.
struct CatalogueBlock {
  std::string name;
  int firstFrame = 1;
  int lastFrame = 1;
  rt::Rect box;
  std::string markup;
  int line = 0;
};

// One content clip: its class, timing, fonts and blocks in registration order.
struct CatalogueEntry {
  std::string className;
  ContentKind kind = ContentKind::OnePhase;
  std::optional<int> holdFrame;    // none for a static clip
  std::vector<std::string> fonts;  // "Font_5", then "Font_6" where digits occur
  std::vector<CatalogueBlock> blocks;
  std::string section;  // the section comment the entry stands under
  int line = 0;
};

struct Catalogue {
  std::vector<CatalogueEntry> clips;
  const CatalogueEntry* find(std::string_view className) const;
};

// The blocks that the about section's classes show, by name; the about texts hold exactly these.
inline constexpr std::array<std::string_view, 10> kAboutBlockNames{
    "textField_4", "__id134_", "__id135_", "__id136_", "__id137_",
    "__id138_",    "__id0_",   "__id139_", "fka",      "textField_5"};

// The about section's blocks: name, box and markup; frames are the classes' own.
struct AboutTexts {
  std::vector<CatalogueBlock> blocks;
  const CatalogueBlock* find(std::string_view name) const;
};

// Readers of the two data files. A fault throws rt::LayoutError with the file and line.
Catalogue readCatalogue(std::string_view text, const std::string& fileName);
AboutTexts readAboutTexts(std::string_view text, const std::string& fileName);

// The texts compiled into the program, read once.
const Catalogue& builtCatalogue();
const AboutTexts& builtAboutTexts();

}  // namespace guide
