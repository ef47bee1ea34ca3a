#include "buildinput/BuildInputFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "build/LayoutRequirements.h"
#include "build/MarkupReader.h"
#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "fixtures/OrdinaryMarkup.h"
#include "runtime/model/LayoutParser.h"

namespace buildinput {

namespace {

// Relies on what() starting with "FILE:LINE: ". The prefix is cut off by its length, so that
// Refusal::said() does not print it twice: "a.txt:7: bad" leaves "bad".
Refusal refusalOf(const rt::LayoutError& error) {
  const std::string prefix = error.file() + ":" + std::to_string(error.line()) + ": ";
  return Refusal{error.file(), error.line(), std::string(error.what()).substr(prefix.size())};
}

}  // namespace

const std::string& goodMarkup() {
  static const std::string markup = fixtures::ordinaryDocument("متن نمونه");
  return markup;
}

std::string sourceFile(std::string_view path) {
  std::ifstream in(std::string(PG_SOURCE_DIR) + "/" + std::string(path), std::ios::binary);
  // The expectation does not end the test: a file that can't be opened is reported, and the
  // function goes on to return an empty text.
  EXPECT_TRUE(in) << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int lineOf(const std::string& text, std::string_view line) {
  std::istringstream in(text);
  int number = 0;
  for (std::string current; std::getline(in, current);) {
    ++number;
    // Of several equal lines the first one counts.
    if (current == line) return number;
  }
  return 0;
}

std::string withLine(const std::string& text, std::string_view line, std::string_view replacement,
                     bool remove) {
  std::istringstream in(text);
  std::string out;
  bool found = false;
  for (std::string current; std::getline(in, current);) {
    // Only the first matching line is touched; later copies of it stay as they are.
    if (!found && current == line) {
      found = true;
      if (remove) continue;
      current = replacement;
    }
    // Each kept line gets a newline, so the result ends with one even when `text` did not.
    out += current + "\n";
  }
  EXPECT_TRUE(found) << "no line \"" << line << "\"";
  return out;
}

std::optional<Refusal> layoutRefusal(const std::string& layoutSource) {
  try {
    // Read inside the try block, so a fault in the catalogue itself also comes back as a refusal.
    // The parser needs the kinds derived from it, which is why it is read before the layout.
    const auto catalogue =
        guide::readCatalogue(sourceFile("src/content/catalogue.txt"), "src/content/catalogue.txt");
    rt::LayoutParseOptions options;
    options.fileName = "layout/guide.layout";
    options.extraKinds = guide::contentKinds(catalogue);
    const rt::Layout layout = rt::parseLayout(layoutSource, options);
    guide::checkLayoutRequirements(layout, catalogue);
  } catch (const rt::LayoutError& error) {
    return refusalOf(error);
  }
  return std::nullopt;
}

std::optional<Refusal> aboutRefusal(const std::string& aboutText) {
  const std::string file = "src/content/about.txt";
  try {
    for (const auto& block : guide::readAboutTexts(aboutText, file).blocks) {
      const auto reading = guide::readMarkup(block.name, block.markup);
      // The reader returns its problems instead of throwing them; the first one is given the line
      // of the block that holds it.
      if (!reading.ok()) return Refusal{file, block.line, reading.problems.front()};
    }
  } catch (const rt::LayoutError& error) {
    return refusalOf(error);
  }
  return std::nullopt;
}

std::optional<Refusal> catalogueRefusal(const std::string& catalogueText) {
  const std::string file = "src/content/catalogue.txt";
  try {
    const auto catalogue = guide::readCatalogue(catalogueText, file);
    for (const auto& entry : catalogue.clips) {
      for (const auto& block : entry.blocks) {
        const auto reading = guide::readMarkup(block.name, block.markup);
        if (!reading.ok()) return Refusal{file, block.line, reading.problems.front()};
      }
    }
  } catch (const rt::LayoutError& error) {
    return refusalOf(error);
  }
  return std::nullopt;
}

}  // namespace buildinput
