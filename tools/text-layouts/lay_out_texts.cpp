// Lays out every text block the guide compiles in (the content clips' and the about section's)
// with the guide's fonts, and packs the layouts, so that the programs draw their texts without
// shaping them.
//
//   pg-lay-out-texts OUTPUT
#include <exception>
#include <fstream>
#include <iostream>

#include "build/LayoutPackWriter.h"
#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "text/EmbeddedFonts.h"

namespace {

// The block's markup read as a text class reads it when it registers the block.
std::shared_ptr<const rt::markup::Document> parsedAsRegistered(const guide::CatalogueBlock& block) {
  const rt::markup::Settings saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreProcessingInstructions(false);
  rt::markup::Parser::setIgnoreWhitespace(false);
  rt::markup::Parser::setPrettyPrinting(false);
  auto parsed = rt::markup::Document::parse(block.markup);
  rt::markup::Parser::setSettings(saved);
  return parsed;
}

bool addAll(rt::text::LayoutPackWriter& pack, const std::vector<guide::CatalogueBlock>& blocks,
            const char* file) {
  for (const auto& block : blocks) {
    try {
      pack.add(*parsedAsRegistered(block), block.box.width, block.box.height);
    } catch (const std::exception& failure) {
      std::cerr << file << ':' << block.line << ": block " << block.name
                << " cannot be laid out: " << failure.what() << '\n';
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pg-lay-out-texts OUTPUT\n";
    return 2;
  }
  auto& fonts = rt::fonts::FontList::shared();
  for (const auto& font : guide::embeddedFonts()) fonts.registerFont(font, guide::embeddedAssets());
  rt::text::LayoutPackWriter pack(fonts.fingerprints());
  for (const auto& clip : guide::builtCatalogue().clips) {
    if (!addAll(pack, clip.blocks, "src/content/catalogue.txt")) return 1;
  }
  if (!addAll(pack, guide::builtAboutTexts().blocks, "src/content/about.txt")) return 1;
  std::ofstream out(argv[1], std::ios::binary);
  out << pack.bytes();
  if (!out) {
    std::cerr << argv[1] << ":1: cannot write the file\n";
    return 1;
  }
  return 0;
}
