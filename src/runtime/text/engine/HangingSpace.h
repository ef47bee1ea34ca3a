#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <pango/pango.h>

#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// White space at the logical end of a line (where it wraps or where its paragraph ends) hangs:
// it stays in the line, but alignment places the line as if it were not there. The bidi
// algorithm puts it at the line's end in the paragraph's own direction, so it is found there, as
// the glyphs at that visual end whose characters lie in the trailing white space.
// `text` is the paragraph's text, `starts` the byte where each of its runs begins; `ltr` says
// whether the paragraph runs left to right. The width is in pixels.
double hangingWidth(PangoLayoutLine* line, const Paragraph& paragraph,
                    const std::vector<std::size_t>& starts, const std::string& text, bool ltr);

}  // namespace rt::text
