#pragma once

#include "ContentAudit.h"
#include "Recording.h"

namespace audit {

// Every block laid out by the engine in its own box: no line's baseline falls below the box's
// inner height, and no glyph's ink reaches past the box's left or right edge.
Messages auditFit(const Recording& recording);

}  // namespace audit
