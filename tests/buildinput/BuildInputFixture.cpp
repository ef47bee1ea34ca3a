#include "buildinput/BuildInputFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "guide/LayoutRequirements.h"
#include "runtime/model/LayoutParser.h"
#include "text/MarkupReader.h"

namespace buildinput {

namespace {

Refusal refusalOf(const rt::LayoutError& error) {
  const std::string prefix = error.file() + ":" + std::to_string(error.line()) + ": ";
  return Refusal{error.file(), error.line(), std::string(error.what()).substr(prefix.size())};
}

}  // namespace

const std::string_view kGoodMarkup =
    R"(<RichText type="Paragraph" editPolicy="readOnly" columnCount="1" columnGap="20" verticalAlign="top" firstBaselineOffset="auto" paddingLeft="2" paddingTop="2" paddingRight="2" paddingBottom="2" background="false" backgroundColor="#ffffff" backgroundAlpha="1" border="false" borderColor="#000000" borderAlpha="1" borderWidth="1" paddingLock="false" multiline="true" antiAliasType="normal" embedFonts="true"><TextFlow blockProgression="tb" locale="en_AE" whiteSpaceCollapse="preserve" version="2.0.0" xmlns="urn:pilgrim-guide:rich-text"><p direction="ltr" paragraphEndIndent="0" paragraphSpaceAfter="0" paragraphSpaceBefore="0" paragraphStartIndent="0" textAlign="end" textAlignLast="start" textIndent="0" textJustify="interWord"><span color="#ffffff" fontFamily="Guide Arabic" fontSize="45" fontStyle="normal" fontWeight="bold" kerning="auto" lineHeight="115.897436%" textAlpha="1" textRotation="auto" trackingRight="-3.00%">متن نمونه</span></p></TextFlow></RichText>)";

std::string sourceFile(std::string_view path) {
  std::ifstream in(std::string(PG_SOURCE_DIR) + "/" + std::string(path), std::ios::binary);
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
    if (!found && current == line) {
      found = true;
      if (remove) continue;
      current = replacement;
    }
    out += current + "\n";
  }
  EXPECT_TRUE(found) << "no line \"" << line << "\"";
  return out;
}

std::optional<Refusal> layoutRefusal(const std::string& layoutSource) {
  try {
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
