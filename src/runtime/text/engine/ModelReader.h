#pragma once

#include "runtime/markup/Document.h"
#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// Reads the rich-text model from a parsed document: the container element, the flow element (its
// first element child), the flow's `p` children and their `span` children, matched by local name.
// Every key lands in the model as the markup schema says (MarkupSchema.h), and a key left out has
// its default there. Reading is lenient: an unknown key is skipped, a value that does not parse
// keeps the default, and text outside runs is not part of the model.
TextModel readModel(const markup::Document& document);

}  // namespace rt::text
