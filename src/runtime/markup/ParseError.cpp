/*
 * The offset goes into the message as text and is kept as a number for callers that need the
 * position.
 */
#include "runtime/markup/ParseError.h"

namespace rt::markup {

ParseError::ParseError(const std::string& description, std::size_t characterOffset)
    : std::runtime_error("markup is not well-formed: " + description + " at character offset " +
                         std::to_string(characterOffset)),
      characterOffset_(characterOffset) {}

}  // namespace rt::markup
