#pragma once

#include "runtime/markup/Document.h"
#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// Reads the rich-text model from a parsed document: the container element's padding, the flow
// element (its first element child), the flow's `p` children and their `span` children, matched
// by local name. Reading is lenient: an unknown key is skipped, a value that does not parse keeps
// the model's default, and text outside runs is not part of the model.
TextModel readModel(const markup::Document& document);

}  // namespace rt::text
