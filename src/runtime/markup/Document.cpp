/*
 * Turns markup text into a shared tree and back, under the parser settings in force at each call.
 * Parsing maps the settings to pugixml flags, then trims texts in a separate pass while the tree
 * can still be changed. Serializing reads the settings afresh, so one document can give different
 * text after they change.
 */
#include "runtime/markup/Document.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "runtime/markup/ParseError.h"
#include "runtime/markup/Parser.h"

namespace rt::markup {
namespace {

// By default pugixml drops processing instructions, comments and whitespace-only texts, so each
// flag is added only when its ignore setting is off.
unsigned parseFlags(const Settings& settings) {
  unsigned flags = pugi::parse_default;
  if (!settings.ignoreProcessingInstructions) flags |= pugi::parse_pi;
  if (!settings.ignoreComments) flags |= pugi::parse_comments;
  if (!settings.ignoreWhitespace) flags |= pugi::parse_ws_pcdata;
  return flags;
}

bool isXmlWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Ignoring whitespace also trims it from both ends of every text. pugixml's own trimming flag is
// not used so that the kept-whitespace path can never trim by accident.
void trimTexts(pugi::xml_node node) {
  // Removal waits until the loop is over, because removing a child while iterating would
  // invalidate the iterator. CDATA sections are left untouched.
  std::vector<pugi::xml_node> emptied;
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata) {
      std::string_view text = child.value();
      while (!text.empty() && isXmlWhitespace(text.front())) text.remove_prefix(1);
      while (!text.empty() && isXmlWhitespace(text.back())) text.remove_suffix(1);
      if (text.empty()) {
        emptied.push_back(child);
      } else {
        child.set_value(std::string(text).c_str());
      }
    } else if (child.type() == pugi::node_element) {
      trimTexts(child);
    }
  }
  for (pugi::xml_node child : emptied) node.remove_child(child);
}

// Turns a byte offset into a count of UTF-8 characters by skipping continuation bytes, those of
// the form 10xxxxxx. In "aé<" byte offset 3 gives 2, as é takes two bytes. Negative offsets count
// as 0, and those past the end stop at the end.
std::size_t characterOffset(std::string_view text, std::ptrdiff_t byteOffset) {
  std::size_t characters = 0;
  const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(byteOffset, 0));
  for (std::size_t i = 0; i < end && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

}  // namespace

std::shared_ptr<const Document> Document::parse(std::string_view text) {
  // Read once, so the flags and the trimming below follow the same settings.
  const Settings settings = Parser::settings();
  // The constructor is private, which std::make_shared could not reach.
  std::shared_ptr<Document> document(new Document);
  const pugi::xml_parse_result result = document->tree_.load_buffer(
      text.data(), text.size(), parseFlags(settings), pugi::encoding_utf8);
  if (!result) throw ParseError(result.description(), characterOffset(text, result.offset));
  if (!document->root()) throw ParseError("No document element found", text.size());
  if (settings.ignoreWhitespace) trimTexts(document->tree_);
  return document;
}

std::string Document::serialize() const {
  const Settings settings = Parser::settings();
  std::ostringstream out;
  unsigned flags = pugi::format_no_declaration;
  std::string indent;
  if (settings.prettyPrinting) {
    flags |= pugi::format_indent;
    // A negative indent counts as zero, which still breaks lines but does not indent them.
    indent.assign(static_cast<std::size_t>(std::max(settings.prettyIndent, 0)), ' ');
  } else {
    flags |= pugi::format_raw;
  }
  tree_.save(out, indent.c_str(), flags, pugi::encoding_utf8);
  return out.str();
}

}  // namespace rt::markup
