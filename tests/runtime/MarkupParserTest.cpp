/*
 * Checks that parsing and serialising follow the parser's settings and that malformed text is
 * refused with its position. The settings are static and shared by the whole process, so the
 * fixture saves them before each test and puts them back afterwards. A setting must be changed
 * before the call it is to affect: the ignore flags before parse, the printing ones before
 * serialize.
 */
#include <gtest/gtest.h>

#include "runtime/markup/Document.h"
#include "runtime/markup/ParseError.h"
#include "runtime/markup/Parser.h"

namespace {

using rt::markup::Document;
using rt::markup::ParseError;
using rt::markup::Parser;
using rt::markup::Settings;

class MarkupParserTest : public testing::Test {
 protected:
  void SetUp() override { saved_ = Parser::settings(); }
  void TearDown() override { Parser::setSettings(saved_); }

 private:
  Settings saved_;
};

TEST_F(MarkupParserTest, SettingsAreReadAsOneValueSetOneByOneAndRestored) {
  // Starts from the defaults, so the result does not depend on settings left by other code.
  Parser::setSettings(Settings{});
  const Settings before = Parser::settings();
  EXPECT_EQ(before, Settings{});

  Parser::setIgnoreComments(false);
  Parser::setIgnoreProcessingInstructions(false);
  Parser::setIgnoreWhitespace(false);
  Parser::setPrettyPrinting(false);
  Parser::setPrettyIndent(7);
  EXPECT_EQ(Parser::settings(), (Settings{false, false, false, false, 7}));

  Parser::setSettings(before);
  EXPECT_EQ(Parser::settings(), before);
}

TEST_F(MarkupParserTest, WhitespaceSurvivesOnlyWhenItIsNotIgnored) {
  constexpr std::string_view kText = "<a><b> </b><c> two words </c></a>";

  Parser::setIgnoreWhitespace(false);
  auto kept = Document::parse(kText);
  EXPECT_STREQ(kept->root().child("b").text().get(), " ");
  EXPECT_STREQ(kept->root().child("c").text().get(), " two words ");

  Parser::setIgnoreWhitespace(true);
  auto ignored = Document::parse(kText);
  // Ignoring whitespace removes text made of nothing else and trims the ends of other text, but
  // keeps the space between the two words.
  EXPECT_FALSE(ignored->root().child("b").first_child());
  EXPECT_STREQ(ignored->root().child("c").text().get(), "two words");
}

TEST_F(MarkupParserTest, ProcessingInstructionsAndCommentsFollowTheirSettings) {
  constexpr std::string_view kText = "<a><?step one?><!-- note --><b/></a>";

  Parser::setIgnoreProcessingInstructions(false);
  Parser::setIgnoreComments(false);
  auto kept = Document::parse(kText);
  EXPECT_EQ(kept->root().first_child().type(), pugi::node_pi);
  EXPECT_STREQ(kept->root().first_child().name(), "step");
  EXPECT_EQ(kept->root().first_child().next_sibling().type(), pugi::node_comment);

  Parser::setIgnoreProcessingInstructions(true);
  Parser::setIgnoreComments(true);
  auto dropped = Document::parse(kText);
  EXPECT_STREQ(dropped->root().first_child().name(), "b");
  EXPECT_FALSE(dropped->root().first_child().next_sibling());
}

TEST_F(MarkupParserTest, MalformedTextThrowsWithWhatAndWhere) {
  struct Case {
    std::string_view text;
    std::size_t offset;
  };
  // Offsets count characters, not bytes. In the second text the three letters between the tags
  // take two bytes each in UTF-8, so the fault lies at character 11 but byte 14. Text without
  // markup is refused at its end, 9.
  for (const Case& c :
       {Case{"<a><b></a>", 8}, Case{"<a>متن<b></a>", 11}, Case{"", 0}, Case{"no markup", 9}}) {
    SCOPED_TRACE(c.text);
    try {
      Document::parse(c.text);
      // ADD_FAILURE does not return, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const ParseError& error) {
      EXPECT_EQ(error.characterOffset(), c.offset);
      EXPECT_NE(std::string(error.what()).find("at character offset " + std::to_string(c.offset)),
                std::string::npos)
          << error.what();
    }
  }
}

TEST_F(MarkupParserTest, SerialisesRawOrIndentedByTheCurrentSettings) {
  // Needed at parse time, or the spaces around x would be lost before anything is serialised.
  Parser::setIgnoreWhitespace(false);
  constexpr std::string_view kText = R"(<a k="v"><b> x </b><c/></a>)";
  auto parsed = Document::parse(kText);

  Parser::setPrettyPrinting(false);
  EXPECT_EQ(parsed->serialize(), kText);

  Parser::setPrettyPrinting(true);
  Parser::setPrettyIndent(3);
  // The same document now gives indented output, though it was parsed once. An element holding
  // text stays on one line, so no whitespace is added to its content.
  EXPECT_EQ(parsed->serialize(), "<a k=\"v\">\n   <b> x </b>\n   <c />\n</a>\n");
}

}  // namespace
