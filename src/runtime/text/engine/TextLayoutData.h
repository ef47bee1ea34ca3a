#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pango/pango.h>

#include "runtime/model/Geometry.h"
#include "runtime/text/engine/GObjectRef.h"
#include "runtime/text/engine/TextLayout.h"
#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// A Pango run placed in the box: its glyphs (owned by the paragraph's PangoLayout, or by the
// layout data when the layout was made at build time), the model run it belongs to, and the
// rectangles that drawing paints.
struct PlacedRun {
  PangoFont* font = nullptr;
  PangoGlyphString* glyphs = nullptr;
  std::size_t run = 0;
  double x = 0;  // left end of the run's advance, on the line's baseline
  double baseline = 0;
  Rect background;  // the run's advance from font ascent to descent
  Rect glyphInk;
  std::optional<Rect> underline;
  std::optional<Rect> lineThrough;
};

struct LaidOutParagraph {
  GObjectRef<PangoLayout> layout;  // none in a layout made at build time
  std::string text;
};

struct GlyphStringFree {
  void operator()(PangoGlyphString* glyphs) const { pango_glyph_string_free(glyphs); }
};

struct TextLayoutData {
  TextModel model;
  double boxWidth = 0;
  double boxHeight = 0;
  std::vector<LaidOutParagraph> paragraphs;
  std::vector<LineBox> lines;
  std::vector<std::vector<PlacedRun>> lineRuns;  // per line, in visual order
  Rect ink;
  Rect painted;
  // What the placed runs of a layout made at build time point to.
  std::vector<GObjectRef<PangoFont>> fonts;
  std::vector<std::unique_ptr<PangoGlyphString, GlyphStringFree>> glyphStrings;
};

}  // namespace rt::text
