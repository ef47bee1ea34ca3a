#pragma once

#include <string>
#include <string_view>

namespace rt::markup {

// `text` as it stands in XML character data or in a quoted attribute value: with &, <, > and "
// written as entities, so that it always parses back to itself.
std::string xmlEscaped(std::string_view text);

}  // namespace rt::markup
