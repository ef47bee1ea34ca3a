#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/text/engine/TextLayout.h"

namespace guide {

// A place where a laid-out block breaks a line where Persian does not part its words: a line that
// ends in a preposition, conjunction or quantifier that belongs to the word after it, or in a
// noun whose written ezafe ties it to the next word; a line that opens with «را», a copula, or
// the verb that closes the clause before it, alone. Words tied by a no-break space are one word
// here, as they are to the line breaker.
struct LineBreakFault {
  std::size_t line = 0;  // from 1, over the whole block
  std::string what;
};

std::vector<LineBreakFault> lineBreakFaults(const rt::text::TextLayout& layout);

}  // namespace guide
