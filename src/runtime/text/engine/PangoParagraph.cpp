/*
 * Translates a paragraph of the text model into the objects Pango lays out from: a context for its
 * direction, attributes over byte ranges of the joined text, and tab stops. runAt goes the other
 * way, from a byte offset back to the model run. The contexts are shared by all callers, made
 * without locking, and stay owned here, while the font descriptions, attribute lists and tab
 * arrays are new objects that the caller must free.
 */
#include "runtime/text/engine/PangoParagraph.h"

#include <algorithm>

#include <pango/pangocairo.h>

#include "runtime/fonts/FontList.h"
#include "runtime/text/engine/GObjectRef.h"

namespace rt::text {
namespace {

// Pango contexts for the current font map, one per base direction. Layout metrics must not
// depend on where a block is drawn, so glyph positions are neither hinted nor rounded.
class Contexts {
 public:
  PangoContext* forDirection(Direction direction) {
    PangoFontMap* map = fonts::FontList::shared().fontMap();
    // Both contexts belong to one font map, so a new map replaces both, and a context fetched
    // earlier must not be kept across such a change. Holding a reference to the map also keeps its
    // address from being reused, which would make this comparison miss a change.
    if (map != fontMap_.get()) {
      g_object_ref(map);
      fontMap_ = GObjectRef<PangoFontMap>::adopt(map);
      leftToRight_ = create(map, PANGO_DIRECTION_LTR);
      rightToLeft_ = create(map, PANGO_DIRECTION_RTL);
    }
    return direction == Direction::LeftToRight ? leftToRight_.get() : rightToLeft_.get();
  }

 private:
  static GObjectRef<PangoContext> create(PangoFontMap* map, PangoDirection direction) {
    PangoContext* context = pango_font_map_create_context(map);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
    pango_context_set_base_dir(context, direction);
    return GObjectRef<PangoContext>::adopt(context);
  }

  GObjectRef<PangoFontMap> fontMap_;
  GObjectRef<PangoContext> leftToRight_;
  GObjectRef<PangoContext> rightToLeft_;
};

Contexts& contexts() {
  static Contexts instance;
  return instance;
}

// The markup's opacities land without a range check, so the clamp keeps a value such as 1.5 from
// overflowing 16 bits. 0.5 becomes 32767.5 and rounds to 32768.
guint16 toColorComponent(double value) {
  return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

// The range is in bytes and excludes `end`. The list takes over the attribute, so the caller must
// not free it.
void insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end) {
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

}  // namespace

PangoContext* pangoContextFor(Direction direction) { return contexts().forDirection(direction); }

PangoFontDescription* fontOf(const Run& run) {
  PangoFontDescription* font = pango_font_description_new();
  if (!run.fontFamily.empty()) pango_font_description_set_family(font, run.fontFamily.c_str());
  pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  // An absolute size is in device units, so 12 means 12 pixels and not 12 points scaled by the
  // resolution. A negative size counts as 0.
  pango_font_description_set_absolute_size(font, std::max(run.fontSize, 0.0) * kPangoScale);
  return font;
}

// Every visible property of a run is given to Pango, although the runs are drawn here: Pango then
// starts a new item wherever the look changes, so each Pango run belongs to exactly one model run.
PangoAttrList* attributesOf(const Paragraph& paragraph, const std::vector<std::size_t>& starts) {
  // `starts` needs one entry per run, the byte offset of its text in the joined text. For the runs
  // "é" and "b" in UTF-8 the starts are 0 and 2, and the ranges 0 to 2 and 2 to 3.
  PangoAttrList* list = pango_attr_list_new();
  for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
    const Run& run = paragraph.runs[i];
    if (run.text.empty()) continue;
    const auto start = static_cast<guint>(starts[i]);
    const auto end = static_cast<guint>(starts[i] + run.text.size());
    PangoFontDescription* font = fontOf(run);
    insert(list, pango_attr_font_desc_new(font), start, end);
    pango_font_description_free(font);
    // Tracking is a share of the font size: 5 percent at 20 pixels adds 1 pixel.
    const int spacing = toPango(run.trackingRightPercent / 100 * run.fontSize);
    if (spacing != 0) insert(list, pango_attr_letter_spacing_new(spacing), start, end);
    if (!run.locale.empty()) {
      insert(list, pango_attr_language_new(pango_language_from_string(run.locale.c_str())), start,
             end);
    }
    if (!run.kerning) insert(list, pango_attr_font_features_new("kern 0"), start, end);
    const Color color = run.color.value_or(Color{});
    insert(list,
           pango_attr_foreground_new(toColorComponent(color.red), toColorComponent(color.green),
                                     toColorComponent(color.blue)),
           start, end);
    // A run without a colour is given black with alpha 0, so it still takes up its space in the
    // layout.
    insert(list, pango_attr_foreground_alpha_new(toColorComponent(run.color ? run.textAlpha : 0)),
           start, end);
    if (run.backgroundColor) {
      const Color& bg = *run.backgroundColor;
      insert(list,
             pango_attr_background_new(toColorComponent(bg.red), toColorComponent(bg.green),
                                       toColorComponent(bg.blue)),
             start, end);
      insert(list, pango_attr_background_alpha_new(toColorComponent(run.backgroundAlpha)), start,
             end);
    }
    if (run.underline) insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), start, end);
    if (run.lineThrough) insert(list, pango_attr_strikethrough_new(TRUE), start, end);
  }
  return list;
}

PangoTabArray* tabsOf(const Paragraph& paragraph) {
  // FALSE says that the positions are in Pango units rather than pixels, which is why they go
  // through toPango below.
  PangoTabArray* tabs = pango_tab_array_new(static_cast<gint>(paragraph.tabStops.size()), FALSE);
  for (std::size_t i = 0; i < paragraph.tabStops.size(); ++i) {
    PangoTabAlign align = PANGO_TAB_LEFT;
    switch (paragraph.tabStops[i].alignment) {
      case TabAlignment::Start:
        align = PANGO_TAB_LEFT;
        break;
      case TabAlignment::Center:
        align = PANGO_TAB_CENTER;
        break;
      case TabAlignment::End:
        align = PANGO_TAB_RIGHT;
        break;
      case TabAlignment::Decimal:
        align = PANGO_TAB_DECIMAL;
        break;
    }
    pango_tab_array_set_tab(tabs, static_cast<gint>(i), align,
                            toPango(paragraph.tabStops[i].position));
  }
  return tabs;
}

// Finds the first start beyond the offset and steps back one, so `starts` must be ascending. With
// starts 0, 5, 5, 9 the offset 5 gives run 2, passing over the empty run 1, and an offset beyond
// the text gives the last run. Empty `starts` give 0 as well, so the caller must know that a run
// exists before using the index.
std::size_t runAt(const std::vector<std::size_t>& starts, std::size_t offset) {
  auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return it == starts.begin() ? 0 : static_cast<std::size_t>(it - starts.begin()) - 1;
}

}  // namespace rt::text
