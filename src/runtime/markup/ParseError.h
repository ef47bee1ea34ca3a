#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace rt::markup {

// Markup that is not well-formed. The offset counts characters (code points) from the start of
// the text, from 0.
class ParseError : public std::runtime_error {
 public:
  ParseError(const std::string& description, std::size_t characterOffset);

  std::size_t characterOffset() const { return characterOffset_; }

 private:
  std::size_t characterOffset_;
};

}  // namespace rt::markup
