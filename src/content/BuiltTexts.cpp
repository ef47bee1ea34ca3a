#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"

namespace guide {

const Catalogue& builtCatalogue() {
  static const Catalogue catalogue = readCatalogue(
      embeddedAssets().text("src/content/catalogue.txt"), "src/content/catalogue.txt");
  return catalogue;
}

const AboutTexts& builtAboutTexts() {
  static const AboutTexts about =
      readAboutTexts(embeddedAssets().text("src/content/about.txt"), "src/content/about.txt");
  return about;
}

}  // namespace guide
