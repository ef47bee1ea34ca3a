#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace rt::markup {

// A parsed markup tree. It is immutable once built and shared by whoever keeps it.
class Document {
 public:
  // Builds the tree under the parser's current settings (see Parser). Throws ParseError when the
  // text is not well-formed or has no element.
  static std::shared_ptr<const Document> parse(std::string_view text);

  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The document element.
  pugi::xml_node root() const { return tree_.document_element(); }

  // The tree as text without declaration: unformatted, or indented by the current prettyIndent
  // when prettyPrinting is on.
  std::string serialize() const;

 private:
  Document() = default;

  pugi::xml_document tree_;
};

}  // namespace rt::markup
