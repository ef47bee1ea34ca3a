/*
 * Turns a text model into placed lines and runs: Pango shapes, breaks and measures each paragraph,
 * and the code here decides where its lines go. For a document, layOut first looks for a layout
 * made at build time; otherwise a Layouter adds the lines of each paragraph to one shared
 * TextLayoutData. Paragraphs and lines have to be handled in order, because a baseline is reckoned
 * from the line added before it. Positions are pixels in box coordinates, with y growing downward.
 */
#include "runtime/text/engine/LayoutEngine.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "runtime/text/engine/HangingSpace.h"
#include "runtime/text/engine/LayoutPack.h"
#include "runtime/text/engine/ModelReader.h"
#include "runtime/text/engine/PangoParagraph.h"
#include "runtime/text/engine/TextLayoutData.h"

namespace rt::text {
namespace {

// Thinnest underline and line-through, as a share of the font size.
constexpr double kMinimumLineThickness = 0.05;

enum class Side { Left, Right, Center, Justified };

// Start and End swap sides in right-to-left text: End is Right for left-to-right and Left for
// right-to-left. Justified is passed on unresolved, for sideOfLine to settle per line.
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
    // Byte offsets of the runs in the joined text: runs of 2, 0 and 3 bytes start at 0, 2 and 2.
    // Pango counts item offsets in the same bytes.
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
    // Indents follow the reading direction, so the left one is startIndent or endIndent. With a
    // box of 300, paddings of 10, startIndent 30 and endIndent 5, left is 40 in left-to-right text
    // and 15 in right-to-left; the width is 245 in both.
    frame.left = box.paddingLeft + (ltr ? paragraph.startIndent : paragraph.endIndent);
    // A negative width would tell Pango not to wrap at all, so indents wider than the box give 0
    // instead.
    frame.width = std::max(innerWidth - paragraph.startIndent - paragraph.endIndent, 0.0);

    PangoLayout* layout = pango_layout_new(pangoContextFor(paragraph.direction));
    // The result holds the layout from here on. placeRun stores bare pointers to its fonts and
    // glyphs, which stay valid only while this reference lives and the layout is left unchanged.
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
      // Pango copies tabs and font descriptions and takes its own reference to attributes, so each
      // is released here right after it is set.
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

    // Asking for the count makes Pango lay the text out, so every setting has to be made above.
    // Empty text still has one line, which gives an empty paragraph its place.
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
    // Without a run there is no font size to take a height from; such a line adds only the
    // paragraph spacing.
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
    // Summed from the same glyph widths by which placeRuns moves x, so the logical box ends where
    // the last run does.
    const double width = advanceOf(line);
    const std::string& text = data_->paragraphs[paragraphIndex].text;
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    const double hang = hangingWidth(line, paragraph, frame.runStarts, text, ltr);
    const double visibleLeft =
        alignedLeft(paragraph, frame, width - hang, firstInParagraph, lastInParagraph);
    // In right-to-left text the hanging space lies left of the letters, so the line starts that
    // much earlier. With visibleLeft 186, a width of 120 and a hang of 6, the box spans 180 to 300
    // and the letters 186 to 300.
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
    // The logical rectangle has its top above the baseline, as a negative y: with paddingTop 5 and
    // a y of -15 the baseline is 20. The first paragraph's spaceBefore is not added.
    if (data_->lines.empty()) return model.container.paddingTop - fromPango(lineLogical.y);
    const Paragraph& paragraph = model.paragraphs[paragraphIndex];
    double baseline = data_->lines.back().baseline + lineHeightOf(line, paragraph, frame.runStarts);
    if (firstInParagraph) {
      // Lines exist already, so this is at least the second paragraph and the index before it is
      // valid. From baseline 50, a line height of 24, spaceAfter 4 and spaceBefore 6 lead to 84.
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

  // The side a line is aligned to: a justified paragraph's lines fill the frame (Pango has
  // widened them) but for the last, which takes textAlignLast.
  static Side sideOfLine(const Paragraph& paragraph, bool lastInParagraph) {
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    Side side = sideOf(paragraph.textAlign, paragraph.direction);
    if (side == Side::Justified) {
      side = lastInParagraph ? sideOf(paragraph.textAlignLast, paragraph.direction)
                             : (ltr ? Side::Left : Side::Right);
      // A last line that is justified too begins on the side where reading starts, even if it has
      // no gap to widen.
      if (side == Side::Justified) side = ltr ? Side::Left : Side::Right;
    }
    return side;
  }

  // The left end of a line `width` wide (its hanging white space left out), aligned in the
  // frame; a first line keeps its indent.
  static double alignedLeft(const Paragraph& paragraph, const ParagraphFrame& frame, double width,
                            bool firstInParagraph, bool lastInParagraph) {
    const bool ltr = paragraph.direction == Direction::LeftToRight;
    // Pango only narrows the first line by the indent; the glyph widths do not contain it, so it
    // is added here.
    const double indent = firstInParagraph ? paragraph.textIndent : 0;
    switch (sideOfLine(paragraph, lastInParagraph)) {
      case Side::Left:
        return frame.left + (ltr ? indent : 0);
      case Side::Right:
        return frame.left + frame.width - width - (ltr ? 0 : indent);
      case Side::Center:
        // Centred in what the indent leaves: with left 10, width 200, indent 20 and a line of 80,
        // the line starts at 80 in left-to-right text and at 60 in right-to-left.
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
    // lines and lineRuns grow together: entry i of one belongs to entry i of the other, and
    // baselineOf reads the last line added.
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
        // Pango gives the top of the line as a height above the baseline, so an underline at -2
        // with baseline 100 starts at 102. At font size 40 a declared thickness of 0.16 pixels
        // becomes 2.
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
  TextModel model = readModel(document);
  // Building the key prints the whole document, so this is checked first. A missing or unreadable
  // stored layout leaves made empty, and the text is laid out now.
  if (layoutsMadeAtBuildInUse()) {
    if (auto made = layoutMadeAtBuild(layoutKey(document, boxWidth, boxHeight), model, boxWidth,
                                      boxHeight)) {
      return *std::move(made);
    }
  }
  return layOut(model, boxWidth, boxHeight);
}

// Does not look in the pack, so LayoutPackWriter gets a freshly computed layout through it.
TextLayout layOut(const TextModel& model, double boxWidth, double boxHeight) {
  return TextLayout(Layouter(model, boxWidth, boxHeight).run());
}

}  // namespace rt::text
