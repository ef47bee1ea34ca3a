#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace guide {

// Names that the markup of every text block uses.
inline constexpr std::string_view kContainerElement = "RichText";
inline constexpr std::string_view kFlowElement = "TextFlow";
inline constexpr std::string_view kMarkupNamespace = "urn:pilgrim-guide:rich-text";

// The font sizes the guide lays out, in pixels. Below 8 px the dots and vowel marks of bold Arabic
// letters run together on the 1280 x 800 stage; above 160 px one line at the guide's line height
// no longer fits the tallest text box a screen has room for.
inline constexpr int kSmallestFontSize = 8;
inline constexpr int kLargestFontSize = 160;

struct MarkupAttribute {
  std::string key;
  std::string value;

  bool operator==(const MarkupAttribute&) const = default;
};

struct MarkupRun {
  std::string text;
  std::vector<MarkupAttribute> written;    // as they stand in the document
  std::vector<MarkupAttribute> effective;  // all fifteen run keys in order, defaults filled in

  bool writes(std::string_view key) const;
  // The effective value of a run key; empty for a key that is none.
  std::string_view value(std::string_view key) const;
};

struct MarkupParagraph {
  std::vector<MarkupAttribute> settings;  // as they stand in the document
  std::vector<MarkupRun> runs;

  // The written value of a paragraph key; empty when it is not written.
  std::string_view setting(std::string_view key) const;
  // The runs' texts joined.
  std::string text() const;
};

struct MarkupFacts {
  std::vector<MarkupParagraph> paragraphs;
};

struct MarkupReading {
  MarkupFacts facts;  // what could be read, also when there are problems
  // One message per problem, each starting with the document's name and where the problem lies:
  // `__id8_: paragraph 1, run 2: attribute "fontSize" stands before "fontFamily"`.
  std::vector<std::string> problems;

  bool ok() const { return problems.empty(); }
};

// Checks the text of one markup document strictly against the markup schema of the text engine
// (rt::text::markupKeys) and the house rules of the guide's text blocks:
// one line; a container element with its 21 fixed settings in order and one flow element that
// carries its 4 fixed settings and then declares the markup's namespace; 1 to 4 paragraphs of 1
// to 5 runs each; text only in runs; the keys each level may carry, in their order, with values of
// the right form; no comment, processing instruction, declaration, CDATA section, entity or
// character reference, and attribute values in double quotes. Needs nothing but the text: build
// tools call it as well.
MarkupReading readMarkup(std::string_view documentName, std::string_view text);

// Like readMarkup, but throws std::runtime_error carrying every problem, one per line.
MarkupFacts readMarkupOrThrow(std::string_view documentName, std::string_view text);

}  // namespace guide
