#pragma once

#include "ContentAudit.h"
#include "Recording.h"

namespace audit {

// Every block laid out by the engine in its own box: no line's baseline falls below the box's
// inner height, and the drawn ink of every glyph (marks below and above the letters, descenders,
// underlines) lies inside the box on all four sides.
Messages auditFit(const Recording& recording);

// Every line that a left-to-right paragraph sets against the right edge of its box ("end", and
// the lines of a justified paragraph but a last one that is not "end") has its ink end at that
// edge, less the inner margin: the white space that may end the line is not counted.
Messages auditRightEdges(const Recording& recording);

// No body paragraph, laid out by the engine in its box, leaves a single word alone on its last
// line.
Messages auditLastLines(const Recording& recording);

}  // namespace audit
