#include "runtime/text/engine/LayoutEngine.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "runtime/fonts/FontList.h"
#include "runtime/text/engine/ModelReader.h"
#include "runtime/text/engine/TextLayoutData.h"

namespace rt::text {
namespace {

constexpr double kScale = PANGO_SCALE;
// Thinnest underline and line-through, as a share of the font size.
constexpr double kMinimumLineThickness = 0.05;

int toPango(double pixels) { return static_cast<int>(std::lround(pixels * kScale)); }
double fromPango(int units) { return units / kScale; }

Rect fromPango(const PangoRectangle& r, double x, double baseline) {
  return {x + fromPango(r.x), baseline + fromPango(r.y), fromPango(r.width), fromPango(r.height)};
}

// Pango contexts for the current font map, one per base direction. Layout metrics must not
// depend on where a block is drawn, so glyph positions are neither hinted nor rounded.
class Contexts {
 public:
  PangoContext* forDirection(Direction direction) {
    PangoFontMap* map = fonts::FontList::shared().fontMap();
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

PangoFontDescription* fontOf(const Run& run) {
  PangoFontDescription* font = pango_font_description_new();
  if (!run.fontFamily.empty()) pango_font_description_set_family(font, run.fontFamily.c_str());
  pango_font_description_set_weight(font, run.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font, run.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_font_description_set_absolute_size(font, std::max(run.fontSize, 0.0) * kScale);
  return font;
}

guint16 toColorComponent(double value) {
  return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535));
}

void insert(PangoAttrList* list, PangoAttribute* attribute, guint start, guint end) {
  attribute->start_index = start;
  attribute->end_index = end;
  pango_attr_list_insert(list, attribute);
}

// Every visible property of a run is given to Pango, although the runs are drawn here: Pango then
// starts a new item wherever the look changes, so each Pango run belongs to exactly one model run.
PangoAttrList* attributesOf(const Paragraph& paragraph, const std::vector<std::size_t>& starts) {
  PangoAttrList* list = pango_attr_list_new();
  for (std::size_t i = 0; i < paragraph.runs.size(); ++i) {
    const Run& run = paragraph.runs[i];
    if (run.text.empty()) continue;
    const auto start = static_cast<guint>(starts[i]);
    const auto end = static_cast<guint>(starts[i] + run.text.size());
    PangoFontDescription* font = fontOf(run);
    insert(list, pango_attr_font_desc_new(font), start, end);
    pango_font_description_free(font);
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

// Index of the model run that holds the byte at `offset`; an empty paragraph's line falls on its
// first run.
std::size_t runAt(const std::vector<std::size_t>& starts, std::size_t offset) {
  auto it = std::upper_bound(starts.begin(), starts.end(), offset);
  return it == starts.begin() ? 0 : static_cast<std::size_t>(it - starts.begin()) - 1;
}

enum class Side { Left, Right, Center, Justified };

Side sideOf(TextAlign align, Direction direction) {
  const bool ltr = direction == Direction::LeftToRight;
  switch (align) {
    case TextAlign::Start:
      return ltr ? Side::Left : Side::Right;
    case TextAlign::End:
      return ltr ? Side::Right : Side::Left;
    case TextAlign::Left:
      return Side::Left;
    case TextAlign::Right:
      return Side::Right;
    case TextAlign::Center:
      return Side::Center;
    case TextAlign::Justify:
      return Side::Justified;
  }
  return Side::Left;
}

class Layouter {
 public:
  Layouter(const TextModel& model, double boxWidth, double boxHeight)
      : data_(std::make_shared<TextLayoutData>()) {
    data_->model = model;
    data_->boxWidth = boxWidth;
    data_->boxHeight = boxHeight;
  }

  std::shared_ptr<const TextLayoutData> run() {
    const TextModel& model = data_->model;
    for (std::size_t p = 0; p < model.paragraphs.size(); ++p) layOutParagraph(p);
    return data_;
  }

 private:
  struct ParagraphFrame {
    double left;   // left edge of the paragraph's lines, box coordinates
    double width;  // width lines wrap at
    std::vector<std::size_t> runStarts;
  };

  void layOutParagraph(std::size_t index) {
    const TextModel& model = data_->model;
    const Paragraph& paragraph = model.paragraphs[index];
    const ContainerSettings& box = model.container;
    const bool ltr = paragraph.direction == Direction::LeftToRight;

    ParagraphFrame frame;
    std::string text;
    for (const Run& run : paragraph.runs) {
      frame.runStarts.push_back(text.size());
      text += run.text;
    }
    const double innerWidth = data_->boxWidth - box.paddingLeft - box.paddingRight;
    frame.left = box.paddingLeft + (ltr ? paragraph.startIndent : paragraph.endIndent);
    frame.width = std::max(innerWidth - paragraph.startIndent - paragraph.endIndent, 0.0);

    PangoLayout* layout = pango_layout_new(contexts().forDirection(paragraph.direction));
    data_->paragraphs.push_back({GObjectRef<PangoLayout>::adopt(layout), text});
    pango_layout_set_auto_dir(layout, FALSE);
    pango_layout_set_width(layout, toPango(frame.width));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_indent(layout, toPango(paragraph.textIndent));
    const bool justified = paragraph.textAlign == TextAlign::Justify;
    pango_layout_set_justify(layout, justified);
    pango_layout_set_justify_last_line(layout,
                                       justified && paragraph.textAlignLast == TextAlign::Justify);
    if (!paragraph.tabStops.empty()) {
      PangoTabArray* tabs = tabsOf(paragraph);
      pango_layout_set_tabs(layout, tabs);
      pango_tab_array_free(tabs);
    }
    // The layout's own font gives an empty paragraph the height of its (empty) first run.
    if (!paragraph.runs.empty()) {
      PangoFontDescription* font = fontOf(paragraph.runs.front());
      pango_layout_set_font_description(layout, font);
      pango_font_description_free(font);
    }
    PangoAttrList* attributes = attributesOf(paragraph, frame.runStarts);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));

    const int lineCount = pango_layout_get_line_count(layout);
    for (int i = 0; i < lineCount; ++i) {
      PangoLayoutLine* line = pango_layout_get_line_readonly(layout, i);
      const bool first = i == 0;
      const bool last = i == lineCount - 1;
      placeLine(index, line, frame, first, last);
    }
  }

  double lineHeightOf(PangoLayoutLine* line, const Paragraph& paragraph,
                      const std::vector<std::size_t>& starts) const {
    if (paragraph.runs.empty()) return 0;
    auto heightOf = [&](std::size_t run) {
      return paragraph.runs[run].lineHeightPercent / 100 * paragraph.runs[run].fontSize;
    };
    if (line->runs == nullptr)
      return heightOf(runAt(starts, static_cast<std::size_t>(line->start_index)));
    double height = 0;
    bool any = false;
    for (GSList* node = line->runs; node != nullptr; node = node->next) {
      const auto* item = static_cast<PangoGlyphItem*>(node->data);
      const double h = heightOf(runAt(starts, static_cast<std::size_t>(item->item->offset)));
      height = any ? std::max(height, h) : h;
      any = true;
    }
    return height;
  }

  // Places one line: its baseline, where alignment puts its left end, then its runs.
  void placeLine(std::size_t paragraphIndex, PangoLayoutLine* line, const ParagraphFrame& frame,
                 bool firstInParagraph, bool lastInParagraph) {
    const Paragraph& paragraph = data_->model.paragraphs[paragraphIndex];
    PangoRectangle lineInk;
    PangoRectangle lineLogical;
    pango_layout_line_get_extents(line, &lineInk, &lineLogical);

    const double baseline = baselineOf(paragraphIndex, line, frame, firstInParagraph, lineLogical);
    const double width = advanceOf(line);
    const std::string& text = data_->paragraphs[paragraphIndex].text;
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    const double hang = hangingWidth(line, paragraph, frame.runStarts, text, ltr);
    const double visibleLeft =
        alignedLeft(paragraph, frame, width - hang, firstInParagraph, lastInParagraph);
    const double x = ltr ? visibleLeft : visibleLeft - hang;

    LineBox box;
    box.paragraph = paragraphIndex;
    box.textStart = static_cast<std::size_t>(line->start_index);
    box.textLength = static_cast<std::size_t>(line->length);
    box.baseline = baseline;
    box.logical = {x, baseline + fromPango(lineLogical.y), width, fromPango(lineLogical.height)};
    box.hanging = hang;
    std::vector<PlacedRun> placedRuns = placeRuns(line, paragraph, frame, x, baseline);
    for (const PlacedRun& placed : placedRuns) {
      box.ink = box.ink.united(placed.glyphInk);
      if (placed.underline) box.ink = box.ink.united(*placed.underline);
      if (placed.lineThrough) box.ink = box.ink.united(*placed.lineThrough);
    }
    addLine(box, std::move(placedRuns));
  }

  // The first baseline lies the first line's ascent below the top padding; every further one a
  // line height lower, plus the spacing between paragraphs.
  double baselineOf(std::size_t paragraphIndex, PangoLayoutLine* line, const ParagraphFrame& frame,
                    bool firstInParagraph, const PangoRectangle& lineLogical) const {
    const TextModel& model = data_->model;
    if (data_->lines.empty()) return model.container.paddingTop - fromPango(lineLogical.y);
    const Paragraph& paragraph = model.paragraphs[paragraphIndex];
    double baseline = data_->lines.back().baseline + lineHeightOf(line, paragraph, frame.runStarts);
    if (firstInParagraph) {
      baseline += model.paragraphs[paragraphIndex - 1].spaceAfter + paragraph.spaceBefore;
    }
    return baseline;
  }

  static double advanceOf(PangoLayoutLine* line) {
    double width = 0;
    for (GSList* node = line->runs; node != nullptr; node = node->next) {
      width +=
          fromPango(pango_glyph_string_get_width(static_cast<PangoGlyphItem*>(node->data)->glyphs));
    }
    return width;
  }

  // White space at the logical end of a line (where it wraps or where its paragraph ends) hangs:
  // it stays in the line, but alignment places the line as if it were not there. The bidi
  // algorithm puts it at the line's end in the paragraph's own direction, so it is found there, as
  // the glyphs at that visual end whose characters lie in the trailing white space.
  static double hangingWidth(PangoLayoutLine* line, const Paragraph& paragraph,
                             const std::vector<std::size_t>& starts, const std::string& text,
                             bool ltr) {
    const std::size_t end = static_cast<std::size_t>(line->start_index + line->length);
    const std::size_t hangFrom =
        trailingSpaceStart(text, static_cast<std::size_t>(line->start_index), end);
    if (hangFrom == end) return 0;
    std::vector<PangoGlyphItem*> runs;
    for (GSList* node = line->runs; node != nullptr; node = node->next) {
      runs.push_back(static_cast<PangoGlyphItem*>(node->data));
    }
    if (ltr) std::reverse(runs.begin(), runs.end());
    double hang = 0;
    for (PangoGlyphItem* run : runs) {
      const PangoGlyphString* glyphs = run->glyphs;
      for (int n = 0; n < glyphs->num_glyphs; ++n) {
        const int g = ltr ? glyphs->num_glyphs - 1 - n : n;
        const auto cluster = static_cast<std::size_t>(run->item->offset + glyphs->log_clusters[g]);
        if (cluster < hangFrom) {
          // The letter spacing between the last letter and the white space goes with the white
          // space: without it the letter would end the line, where Pango adds none. (A space
          // that Pango emptied where the line wraps took that spacing with it.)
          if (hang == 0) return 0;
          const Run& letter =
              paragraph.runs[runAt(starts, static_cast<std::size_t>(run->item->offset))];
          const int spacing = toPango(letter.trackingRightPercent / 100 * letter.fontSize);
          return hang + fromPango(facingShare(spacing, ltr));
        }
        hang += fromPango(glyphs->glyphs[g].geometry.width);
      }
    }
    return hang;
  }

  // The part of a glyph's letter spacing that Pango sets on its right side (or its left).
  static int facingShare(int spacing, bool right) {
    int left = spacing / 2;
    if ((spacing & (PANGO_SCALE - 1)) == 0) left = PANGO_UNITS_ROUND(left);
    return right ? spacing - left : left;
  }

  // Where the run of breakable white space that ends the text [start, end) begins; `end` if the
  // text does not end with white space. A no-break space holds its words together and is no
  // white space that hangs.
  static std::size_t trailingSpaceStart(const std::string& text, std::size_t start,
                                        std::size_t end) {
    const char* first = text.data() + start;
    const char* at = text.data() + end;
    while (at > first) {
      const char* previous = g_utf8_find_prev_char(first, at);
      if (previous == nullptr) previous = first;
      if (!hangs(g_utf8_get_char(previous))) break;
      at = previous;
    }
    return static_cast<std::size_t>(at - text.data());
  }

  static bool hangs(gunichar c) {
    if (c == 0x00A0 || c == 0x2007 || c == 0x202F) return false;
    return c == '\t' || g_unichar_type(c) == G_UNICODE_SPACE_SEPARATOR;
  }

  // The side a line is aligned to: a justified paragraph's lines fill the frame (Pango has
  // widened them) but for the last, which takes textAlignLast.
  static Side sideOfLine(const Paragraph& paragraph, bool lastInParagraph) {
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    Side side = sideOf(paragraph.textAlign, paragraph.direction);
    if (side == Side::Justified) {
      side = lastInParagraph ? sideOf(paragraph.textAlignLast, paragraph.direction)
                             : (ltr ? Side::Left : Side::Right);
      if (side == Side::Justified) side = ltr ? Side::Left : Side::Right;
    }
    return side;
  }

  // The left end of a line `width` wide (its hanging white space left out), aligned in the
  // frame; a first line keeps its indent.
  static double alignedLeft(const Paragraph& paragraph, const ParagraphFrame& frame, double width,
                            bool firstInParagraph, bool lastInParagraph) {
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    const double indent = firstInParagraph ? paragraph.textIndent : 0;
    switch (sideOfLine(paragraph, lastInParagraph)) {
      case Side::Left:
        return frame.left + (ltr ? indent : 0);
      case Side::Right:
        return frame.left + frame.width - width - (ltr ? 0 : indent);
      case Side::Center:
        return frame.left + (ltr ? indent : 0) + (frame.width - indent - width) / 2;
      case Side::Justified:
        break;
    }
    return frame.left;
  }

  // The line's Pango runs from `x` on, in visual order.
  static std::vector<PlacedRun> placeRuns(PangoLayoutLine* line, const Paragraph& paragraph,
                                          const ParagraphFrame& frame, double x, double baseline) {
    std::vector<PlacedRun> placedRuns;
    for (GSList* node = line->runs; node != nullptr; node = node->next) {
      auto* item = static_cast<PangoGlyphItem*>(node->data);
      placedRuns.push_back(placeRun(item, paragraph, frame.runStarts, x, baseline));
      x += fromPango(pango_glyph_string_get_width(item->glyphs));
    }
    return placedRuns;
  }

  // Records a placed line with what it paints: its ink and the backgrounds of its runs.
  void addLine(const LineBox& box, std::vector<PlacedRun> placedRuns) {
    const Paragraph& paragraph = data_->model.paragraphs[box.paragraph];
    for (const PlacedRun& placed : placedRuns) {
      const Run& run = paragraph.runs[placed.run];
      if (run.backgroundColor && run.backgroundAlpha > 0) {
        data_->painted = data_->painted.united(placed.background);
      }
    }
    data_->ink = data_->ink.united(box.ink);
    data_->painted = data_->painted.united(box.ink);
    data_->lines.push_back(box);
    data_->lineRuns.push_back(std::move(placedRuns));
  }

  static PlacedRun placeRun(PangoGlyphItem* item, const Paragraph& paragraph,
                            const std::vector<std::size_t>& starts, double x, double baseline) {
    PlacedRun placed;
    placed.font = item->item->analysis.font;
    placed.glyphs = item->glyphs;
    placed.run = runAt(starts, static_cast<std::size_t>(item->item->offset));
    placed.x = x;
    placed.baseline = baseline;
    PangoRectangle ink;
    PangoRectangle logical;
    pango_glyph_string_extents(item->glyphs, placed.font, &ink, &logical);
    placed.glyphInk = fromPango(ink, x, baseline);
    placed.background = fromPango(logical, x, baseline);

    const Run& run = paragraph.runs[placed.run];
    if (run.underline || run.lineThrough) {
      PangoFontMetrics* metrics =
          pango_font_get_metrics(placed.font, item->item->analysis.language);
      // Fonts for Arabic script may declare a hairline line (Scheherazade: 0.004 em).
      auto decoration = [&](int position, int thickness) {
        return Rect{x, baseline - fromPango(position), fromPango(logical.width),
                    std::max(fromPango(thickness), run.fontSize * kMinimumLineThickness)};
      };
      if (run.underline) {
        placed.underline = decoration(pango_font_metrics_get_underline_position(metrics),
                                      pango_font_metrics_get_underline_thickness(metrics));
      }
      if (run.lineThrough) {
        placed.lineThrough = decoration(pango_font_metrics_get_strikethrough_position(metrics),
                                        pango_font_metrics_get_strikethrough_thickness(metrics));
      }
      pango_font_metrics_unref(metrics);
    }
    return placed;
  }

  std::shared_ptr<TextLayoutData> data_;
};

}  // namespace

TextLayout layOut(const markup::Document& document, double boxWidth, double boxHeight) {
  return layOut(readModel(document), boxWidth, boxHeight);
}

TextLayout layOut(const TextModel& model, double boxWidth, double boxHeight) {
  return TextLayout(Layouter(model, boxWidth, boxHeight).run());
}

}  // namespace rt::text
