#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "build/MarkupReader.h"
#include "fixtures/OrdinaryMarkup.h"

namespace {

using guide::readMarkup;
using guide::readMarkupOrThrow;
using testing::ElementsAre;

const std::string kOrdinary = fixtures::ordinaryDocument("متن نمونه");
// Has to match the run inside kOrdinary character for character, because paragraphOf searches for
// it there.
const std::string kRun = fixtures::span("متن نمونه");

// The ordinary document with the first `from` replaced by `to`.
std::string changed(std::string_view from, std::string_view to) {
  std::string text(kOrdinary);
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // A piece that is not found records a failure and leaves the document as it was; without the
  // guard, replace would throw std::out_of_range at npos.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string changedTwice(std::string_view from, std::string_view to, std::string_view from2,
                         std::string_view to2) {
  std::string text = changed(from, to);
  // Searches the text as the first replacement left it, and again takes the first match. from2 has
  // to occur there, as replace throws at npos. PrefixedParagraph changes the opening tag first,
  // then the closing one, so that the pair still matches.
  text.replace(text.find(from2), from2.size(), to2);
  return text;
}

// Swaps the single run for the given spans and keeps the paragraph around them: six copies of kRun
// give one paragraph with six runs.
std::string paragraphOf(std::string_view spans) { return changed(kRun, spans); }

std::string repeated(std::string_view piece, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += piece;
  return all;
}

std::string twoParagraphs(std::string_view second) {
  const std::string ordinary(kOrdinary);
  const auto start = ordinary.find("<p ");
  // The 4 is the length of the closing tag, so the cut takes the paragraph whole.
  const auto end = ordinary.find("</p>") + 4;
  std::string paragraph = ordinary.substr(start, end - start);
  // The original paragraph stays first. The added text may hold several paragraphs: FiveParagraphs
  // passes four, for five in all.
  return changed(paragraph, paragraph + std::string(second));
}

TEST(MarkupReaderTest, AcceptsTheOrdinaryDocumentAndReadsItsFacts) {
  const auto reading = readMarkup("__id8_", kOrdinary);
  // ElementsAre without arguments matches only an empty list, and on failure prints the problems
  // found.
  EXPECT_THAT(reading.problems, ElementsAre());
  ASSERT_EQ(reading.facts.paragraphs.size(), 1u);
  const auto& paragraph = reading.facts.paragraphs[0];
  EXPECT_EQ(paragraph.setting("textAlign"), "end");
  // A paragraph key that is not written reads as an empty string.
  EXPECT_EQ(paragraph.setting("tabStops"), "");
  ASSERT_EQ(paragraph.runs.size(), 1u);
  const auto& run = paragraph.runs[0];
  EXPECT_EQ(run.text, "متن نمونه");
  // The run writes 10 of the 15 run keys. The effective list adds the other 5: locale,
  // backgroundColor, backgroundAlpha, lineThrough and textDecoration, whose values are checked
  // below.
  EXPECT_EQ(run.written.size(), 10u);
  EXPECT_EQ(run.effective.size(), 15u);
  EXPECT_FALSE(run.writes("locale"));
  EXPECT_EQ(run.value("locale"), "en_AE");
  EXPECT_EQ(run.value("backgroundColor"), "transparent");
  EXPECT_EQ(run.value("backgroundAlpha"), "1");
  EXPECT_EQ(run.value("lineThrough"), "false");
  EXPECT_EQ(run.value("textDecoration"), "none");
  EXPECT_EQ(run.value("fontSize"), "45");
}

TEST(MarkupReaderTest, AcceptsEveryOptionalKeyInItsPlaceAndEmptyOrSpaceRuns) {
  // Holds all 15 run keys in the order the reader demands, which here is alphabetical. It also
  // uses a form that the ordinary run lacks, the percentage 0.000000%.
  const std::string everyKey =
      R"(<span backgroundAlpha="1" backgroundColor="#00ffff" color="#000000" fontFamily="B Compset" fontSize="30" fontStyle="normal" fontWeight="bold" kerning="auto" lineHeight="0.00%" lineThrough="false" locale="en_AE" textAlpha="0.75" textDecoration="underline" textRotation="auto" trackingRight="0.000000%">12</span>)";
  // The angle brackets in the search string keep the match to the run's content, which becomes a
  // single space.
  const std::string space = changed(">متن نمونه<", "> <");
  const std::string document = paragraphOf(everyKey + std::string(kRun));
  // The place of tabStops is between paragraphStartIndent and textAlign; the longer search string
  // puts it there.
  const std::string withTabs =
      changed(R"(paragraphStartIndent="0" textAlign)",
              R"(paragraphStartIndent="0" tabStops="s381.9765625" textAlign)");
  // The added paragraph has one run without text, which has to stay in the facts as a run with an
  // empty string, as checked at the end.
  const std::string emptyLast = twoParagraphs(
      R"(<p direction="ltr" paragraphEndIndent="0" paragraphSpaceAfter="0" paragraphSpaceBefore="0" paragraphStartIndent="0" textAlign="end" textAlignLast="start" textIndent="0" textJustify="interWord"><span color="#ffffff" fontFamily="Guide Arabic" fontSize="45" fontStyle="normal" fontWeight="bold" kerning="auto" lineHeight="115.897436%" textAlpha="1" textRotation="auto" trackingRight="-3.00%"></span></p>)");
  for (const std::string& text : {document, space, withTabs, emptyLast}) {
    SCOPED_TRACE(text);
    EXPECT_THAT(readMarkup("doc", text).problems, ElementsAre());
  }
  const auto facts = readMarkupOrThrow("doc", document);
  const auto& run = facts.paragraphs[0].runs[0];
  // The first run writes all 15 keys, so no default is filled in and both lists are equal.
  EXPECT_EQ(run.written, run.effective);
  EXPECT_EQ(facts.paragraphs[0].text(), "12متن نمونه");
  EXPECT_EQ(readMarkupOrThrow("doc", space).paragraphs[0].runs[0].text, " ");
  EXPECT_EQ(readMarkupOrThrow("doc", emptyLast).paragraphs[1].runs[0].text, "");
}

struct Broken {
  // Used as the test's suffix, so it has to be unique and made of letters, digits or underscores.
  const char* name;
  std::string text;
  std::string problem;  // the first problem reported, without the document's name
};

// GoogleTest finds this by argument type and prints the short name in place of the whole markup.
void PrintTo(const Broken& c, std::ostream* out) { *out << c.name; }

// Adds nothing to the base; it only ties the parameter type to the test and the table below.
class MarkupReaderBrokenTest : public testing::TestWithParam<Broken> {};

TEST_P(MarkupReaderBrokenTest, IsRefusedWithItsMessage) {
  const auto reading = readMarkup("__id8_", GetParam().text);
  // Fatal, because front needs at least one problem.
  ASSERT_FALSE(reading.ok());
  // Only the first problem is compared, so further ones may follow, but the order in which the
  // reader reports them matters. The document's name given to the reader is the prefix.
  EXPECT_EQ(reading.problems.front(), "__id8_: " + GetParam().problem);
  // A type derived from std::runtime_error passes too.
  EXPECT_THROW(readMarkupOrThrow("__id8_", GetParam().text), std::runtime_error);
}

// A complete run with just fontSize and fontFamily exchanged. It stands second, behind a correct
// run, so the message has to name run 2.
const std::string kSecondRunSwapped =
    R"(<span color="#ffffff" fontSize="45" fontFamily="Guide Arabic" fontStyle="normal" fontWeight="bold" kerning="auto" lineHeight="115.897436%" textAlpha="1" textRotation="auto" trackingRight="-3.00%">۱</span>)";

// Positions in the messages count characters from 0, not UTF-8 bytes. The run's text starts at
// character 923; the comment placed after its first three letters is reported at 926, though those
// letters take six bytes. The line break comes at 943: 923, plus 9 characters of text, plus 7 and
// 4 for the two closing tags. A longer or shorter attribute in the ordinary document shifts these
// numbers. The limits are probed one step beyond: 6 runs where 5 are allowed, 5 paragraphs where 4
// are.
INSTANTIATE_TEST_SUITE_P(
    Documents, MarkupReaderBrokenTest,
    testing::Values(
        Broken{"Empty", "", "the document is empty"},
        Broken{"TwoLines", changed("</p>", "</p>\n"),
               "the document is not one line: a line break stands at character 943"},
        Broken{"RunKeysOutOfOrder", paragraphOf(std::string(kRun) + kSecondRunSwapped),
               R"(paragraph 1, run 2: attribute "fontSize" stands before "fontFamily")"},
        Broken{"OptionalKeyOutOfOrder",
               changed(R"(textAlpha="1")", R"(textAlpha="1" locale="en_AE")"),
               R"(paragraph 1, run 1: attribute "textAlpha" stands before "locale")"},
        Broken{"UnknownRunKey", changed(R"(kerning="auto")", R"(kerning="auto" leading="2")"),
               R"(paragraph 1, run 1: attribute "leading" is not a key of a run)"},
        Broken{"MissingRunKey", changed(R"( kerning="auto")", ""),
               R"(paragraph 1, run 1: attribute "kerning" is missing)"},
        Broken{"TwiceTheSameKey", changed(R"(fontSize="45")", R"(fontSize="45" fontSize="44")"),
               R"(paragraph 1, run 1: attribute "fontSize" stands twice)"},
        Broken{"UppercaseColour", changed(R"(color="#ffffff")", R"(color="#FFFFFF")"),
               R"(paragraph 1, run 1: attribute "color" is "#FFFFFF", not a colour ("#" and six )"
               R"(lowercase hexadecimal digits, or "transparent"))"},
        Broken{"PercentageWithoutDecimals", changed("-3.00%", "-3%"),
               R"(paragraph 1, run 1: attribute "trackingRight" is "-3%", not a percentage with )"
               R"(two decimals ("-3.00%"), "115.897436%" or "0.000000%")"},
        Broken{"PercentageWithFourDecimals", changed("115.897436%", "115.8974%"),
               R"(paragraph 1, run 1: attribute "lineHeight" is "115.8974%", not a percentage )"
               R"(with two decimals ("-3.00%"), "115.897436%" or "0.000000%")"},
        Broken{"OpacityAboveOne", changed(R"(textAlpha="1")", R"(textAlpha="1.5")"),
               R"(paragraph 1, run 1: attribute "textAlpha" is "1.5", not an opacity (a decimal )"
               R"(from 0 to 1))"},
        Broken{"UnknownFamily", changed("Guide Arabic", "Vazirmatn"),
               R"(paragraph 1, run 1: attribute "fontFamily" is "Vazirmatn", not one of )"
               R"("Guide Arabic", "B Compset")"},
        Broken{"NegativeFontSize", changed(R"(fontSize="45")", R"(fontSize="-45")"),
               R"(paragraph 1, run 1: attribute "fontSize" is "-45", not a font size in pixels )"
               R"((a decimal number above 0))"},
        Broken{"UnknownAlignment", changed(R"(textAlign="end")", R"(textAlign="right")"),
               R"(paragraph 1: attribute "textAlign" is "right", not one of "end", "justify", )"
               R"("start", "center")"},
        Broken{"TabStopWithoutAlignment",
               changed(R"(paragraphStartIndent="0" textAlign)",
                       R"(paragraphStartIndent="0" tabStops="381" textAlign)"),
               R"(paragraph 1: attribute "tabStops" is "381", not a tab stop ("s" and a position )"
               R"(in pixels))"},
        Broken{"ParagraphKeysOutOfOrder",
               changed(R"(textIndent="0" textJustify="interWord")",
                       R"(textJustify="interWord" textIndent="0")"),
               R"(paragraph 1: attribute "textJustify" stands before "textIndent")"},
        Broken{"ContainerValueChanged", changed(R"(paddingLeft="2")", R"(paddingLeft="3")"),
               R"(container element: attribute "paddingLeft" is "3", not "2")"},
        Broken{"ContainerKeyMissing", changed(R"( embedFonts="true")", ""),
               R"(container element: attribute "embedFonts" is missing)"},
        Broken{"ContainerInTheNamespace",
               changed(R"(embedFonts="true")",
                       R"(embedFonts="true" xmlns="urn:pilgrim-guide:rich-text")"),
               R"(container element: attribute "xmlns" is not a key of the container element)"},
        Broken{"WrongContainerElement",
               changedTwice("<RichText ", "<Text ", "</RichText>", "</Text>"),
               "container element: it is <Text>, not <RichText>"},
        Broken{"NamespaceMissing", changed(R"( xmlns="urn:pilgrim-guide:rich-text")", ""),
               R"(flow element: does not declare the namespace "urn:pilgrim-guide:rich-text")"},
        Broken{"NamespaceBeforeVersion",
               changed(R"(version="2.0.0" xmlns="urn:pilgrim-guide:rich-text")",
                       R"(xmlns="urn:pilgrim-guide:rich-text" version="2.0.0")"),
               R"(flow element: attribute "xmlns" stands before "version")"},
        Broken{"OtherNamespace", changed("urn:pilgrim-guide:rich-text", "urn:example:text"),
               R"(flow element: attribute "xmlns" is "urn:example:text", not )"
               R"("urn:pilgrim-guide:rich-text")"},
        Broken{"PrefixedParagraph", changedTwice("<p ", "<x:p ", "</p>", "</x:p>"),
               "flow element: holds <x:p>, which is not a paragraph <p>"},
        Broken{"SixRuns", paragraphOf(repeated(kRun, 6)), "paragraph 1: holds 6 runs, not 1 to 5"},
        Broken{
            "FiveParagraphs",
            twoParagraphs(repeated(
                std::string(
                    R"(<p direction="ltr" paragraphEndIndent="0" paragraphSpaceAfter="0" paragraphSpaceBefore="0" paragraphStartIndent="0" textAlign="end" textAlignLast="start" textIndent="0" textJustify="interWord">)") +
                    std::string(kRun) + "</p>",
                4)),
            "flow element: holds 5 paragraphs, not 1 to 4"},
        Broken{"TextOutsideRuns", changed("</span></p>", "</span>.</p>"),
               "paragraph 1: holds text outside the runs"},
        Broken{"SpaceBetweenElements", changed("</p></TextFlow>", "</p> </TextFlow>"),
               "flow element: holds text outside the paragraphs"},
        Broken{"ElementInsideARun", changed("متن نمونه", "متن<br/>نمونه"),
               "paragraph 1, run 1: holds <br>; a run holds text only"},
        Broken{"Comment", changed("متن نمونه", "متن<!-- note -->نمونه"),
               "the document holds a comment at character 926"},
        Broken{"ProcessingInstruction", changed("متن نمونه", "<?step?>متن نمونه"),
               "the document holds a processing instruction at character 923"},
        Broken{"XmlDeclaration", "<?xml version=\"1.0\"?>" + std::string(kOrdinary),
               "the document holds an XML declaration at character 0"},
        Broken{"CdataSection", changed("متن نمونه", "<![CDATA[متن نمونه]]>"),
               "the document holds a CDATA section at character 923"},
        Broken{"Entity", changed("متن نمونه", "متن &amp; نمونه"),
               "the document holds an entity or character reference at character 927"},
        Broken{"CharacterReference", changed("متن نمونه", "&#1605;تن نمونه"),
               "the document holds an entity or character reference at character 923"},
        Broken{"SingleQuotes", changed(R"(textRotation="auto")", "textRotation='auto'"),
               "an attribute value stands in single quotes at character 893"},
        Broken{"NotWellFormed", changed("</span></p>", "</p>"),
               "the document is not well-formed: Start-end tags mismatch at character 934"}),
    [](const testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

}  // namespace
