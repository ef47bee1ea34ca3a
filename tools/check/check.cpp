// Checks the build's layout data and texts before they are compiled in. A fault stops the build
// with the file, the line and what is wrong.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "build/AboutBlockForms.h"
#include "build/LayoutRequirements.h"
#include "build/MarkupReader.h"
#include "build/PictureCheck.h"
#include "build/ReadablePictureCheck.h"
#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "runtime/model/LayoutParser.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw rt::LayoutError(path.string(), 1, "cannot read the file");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Strict checks of every markup line; returns the number of faults, each said on stderr.
int checkMarkup(const std::string& file, const guide::CatalogueBlock& block) {
  // Each problem in a block is reported at the line stored for that block, not at the line within
  // its markup.
  const auto reading = guide::readMarkup(block.name, block.markup);
  for (const auto& problem : reading.problems) {
    std::cerr << file << ":" << block.line << ": " << problem << "\n";
  }
  return static_cast<int>(reading.problems.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: pg-check LAYOUT PICTURES_DIR CATALOGUE ABOUT STAMP\n";
    return 2;
  }
  const std::filesystem::path layoutFile = argv[1], pictures = argv[2], catalogueFile = argv[3],
                              aboutFile = argv[4], stamp = argv[5];
  const auto shortName = [](const std::filesystem::path& p) {
    return p.parent_path().filename().string() + "/" + p.filename().string();
  };
  try {
    rt::LayoutParseOptions options;
    options.fileName = shortName(layoutFile);
    options.pictureExists = [&](std::string_view name) {
      return std::filesystem::is_regular_file(pictures / std::string(name));
    };
    options.pictureFolder = shortName(pictures);
    const std::string catalogueName = "src/content/" + catalogueFile.filename().string();
    const std::string aboutName = "src/content/" + aboutFile.filename().string();
    const auto catalogue = std::filesystem::exists(catalogueFile)
                               ? guide::readCatalogue(readFile(catalogueFile), catalogueName)
                               : guide::Catalogue{};
    options.extraKinds = guide::contentKinds(catalogue);
    const rt::Layout layout = rt::parseLayout(readFile(layoutFile), options);
    const auto about = std::filesystem::exists(aboutFile)
                           ? guide::readAboutTexts(readFile(aboutFile), aboutName)
                           : guide::AboutTexts{};
    guide::checkLayoutRequirements(layout, catalogue);
    int faults = 0;
    for (const auto& entry : catalogue.clips) {
      for (const auto& block : entry.blocks) faults += checkMarkup(catalogueName, block);
    }
    for (const auto& block : about.blocks) faults += checkMarkup(aboutName, block);
    if (std::filesystem::exists(aboutFile)) {
      for (const auto& problem : guide::checkAboutBlockForms(about, aboutName)) {
        std::cerr << problem << "\n";
        ++faults;
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
      if (entry.path().extension() != ".svg") continue;
      const std::string name = "layout/pictures/" + entry.path().filename().string();
      const std::string svg = readFile(entry.path());
      for (const auto& problem : guide::checkPicture(name, svg)) {
        std::cerr << problem << "\n";
        ++faults;
      }
      for (const auto& problem : guide::checkPictureIsReadable(name, svg)) {
        std::cerr << problem << "\n";
        ++faults;
      }
    }
    if (faults > 0) return 1;
  } catch (const rt::LayoutError& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  std::ofstream(stamp) << "checked\n";
  return 0;
}
