#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include <pango/pango.h>

#include "runtime/model/Geometry.h"
#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// How a paragraph of the text model is handed to Pango: its context, fonts, attributes and tab
// stops, and how Pango's byte offsets map back to the model's runs.

inline constexpr double kPangoScale = PANGO_SCALE;

inline int toPango(double pixels) { return static_cast<int>(std::lround(pixels * kPangoScale)); }
inline double fromPango(int units) { return units / kPangoScale; }
inline Rect fromPango(const PangoRectangle& r, double x, double baseline) {
  return {x + fromPango(r.x), baseline + fromPango(r.y), fromPango(r.width), fromPango(r.height)};
}

// The Pango context for paragraphs of that base direction, over the current font list.
PangoContext* pangoContextFor(Direction direction);

// A new font description for the run (the caller frees it).
PangoFontDescription* fontOf(const Run& run);

// Every visible property of the paragraph's runs, each run starting at its byte in `starts`
// (the caller unrefs the list).
PangoAttrList* attributesOf(const Paragraph& paragraph, const std::vector<std::size_t>& starts);

// The paragraph's tab stops (the caller frees the array).
PangoTabArray* tabsOf(const Paragraph& paragraph);

// Index of the model run that holds the byte at `offset`; an empty paragraph's line falls on its
// first run.
std::size_t runAt(const std::vector<std::size_t>& starts, std::size_t offset);

}  // namespace rt::text
