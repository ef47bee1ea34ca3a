// Lays out every text block the guide compiles in (the content clips' and the about section's)
// with the guide's fonts, and packs the layouts, so that the programs draw their texts without
// shaping them. A block whose lines break where Persian does not part its words (LineBreaks.h)
// stops the build with its file, line and what is wrong.
//
//   pg-lay-out-texts OUTPUT
//   pg-lay-out-texts --lines     prints every block's lines as laid out, for whoever edits them
#include <exception>
#include <fstream>
#include <iostream>
#include <string_view>

#include "build/LayoutPackWriter.h"
#include "build/LineBreaks.h"
#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/text/engine/LayoutEngine.h"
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

// Lays out each block, says where its lines break badly and, with a pack, keeps its layout.
bool layOutAll(rt::text::LayoutPackWriter* pack, const std::vector<guide::CatalogueBlock>& blocks,
               const char* file) {
  bool clean = true;
  for (const auto& block : blocks) {
    try {
      const auto document = parsedAsRegistered(block);
      const rt::text::TextLayout layout =
          rt::text::layOut(*document, block.box.width, block.box.height);
      if (!pack) {
        std::cout << file << ':' << block.line << ": " << block.name << '\n';
        for (std::size_t i = 0; i < layout.lines().size(); ++i) {
          const auto& line = layout.lines()[i];
          std::cout << "  " << i + 1 << ": "
                    << layout.paragraphText(line.paragraph).substr(line.textStart, line.textLength)
                    << '\n';
        }
        continue;
      }
      for (const auto& fault : guide::lineBreakFaults(layout)) {
        std::cerr << file << ':' << block.line << ": block " << block.name << ", " << fault.what
                  << '\n';
        clean = false;
      }
      pack->add(*document, block.box.width, block.box.height);
    } catch (const std::exception& failure) {
      std::cerr << file << ':' << block.line << ": block " << block.name
                << " cannot be laid out: " << failure.what() << '\n';
      return false;
    }
  }
  return clean;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pg-lay-out-texts OUTPUT | --lines\n";
    return 2;
  }
  const bool listing = std::string_view(argv[1]) == "--lines";
  auto& fonts = rt::fonts::FontList::shared();
  for (const auto& font : guide::embeddedFonts()) fonts.registerFont(font, guide::embeddedAssets());
  rt::text::LayoutPackWriter pack(fonts.fingerprints());
  rt::text::LayoutPackWriter* packed = listing ? nullptr : &pack;
  bool clean = true;
  for (const auto& clip : guide::builtCatalogue().clips) {
    clean = layOutAll(packed, clip.blocks, "src/content/catalogue.txt") && clean;
  }
  clean = layOutAll(packed, guide::builtAboutTexts().blocks, "src/content/about.txt") && clean;
  if (!clean) return 1;
  if (listing) return 0;
  std::ofstream out(argv[1], std::ios::binary);
  out << pack.bytes();
  if (!out) {
    std::cerr << argv[1] << ":1: cannot write the file\n";
    return 1;
  }
  return 0;
}
