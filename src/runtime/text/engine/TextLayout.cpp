/*
 * Paints a laid-out block of text with Cairo, either onto a caller's context or into a new image.
 * All positions come ready from the shared, const layout data: `lineRuns[i]` holds the runs of
 * `lines[i]`, and a placed run's `run` selects its style in that line's paragraph of the model.
 * draw() goes over the lines twice, for backgrounds and then for text, and rasterize() calls
 * draw() on an image surface under its own transform.
 */
#include "runtime/text/engine/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <pango/pangocairo.h>

#include "runtime/text/engine/TextLayoutData.h"

namespace rt::text {
namespace {

// cairo_fill paints the whole current path and then clears it. The cairo_new_path in draw()
// therefore keeps a path left by the caller out of the first fill.
void fillRect(cairo_t* cr, const Rect& rect) {
  cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
  cairo_fill(cr);
}

void drawBackground(cairo_t* cr, const PlacedRun& placed, const Run& run) {
  if (!run.backgroundColor || run.backgroundAlpha <= 0 || placed.background.empty()) return;
  const Color& c = *run.backgroundColor;
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, run.backgroundAlpha);
  fillRect(cr, placed.background);
}

void drawGlyphsAndLines(cairo_t* cr, const PlacedRun& placed, const Color& color) {
  cairo_set_source_rgb(cr, color.red, color.green, color.blue);
  cairo_move_to(cr, placed.x, placed.baseline);
  pango_cairo_show_glyph_string(cr, placed.font, placed.glyphs);
  if (placed.underline) fillRect(cr, *placed.underline);
  if (placed.lineThrough) fillRect(cr, *placed.lineThrough);
}

Rect inkOf(const PlacedRun& placed) {
  Rect ink = placed.glyphInk;
  if (placed.underline) ink = ink.united(*placed.underline);
  if (placed.lineThrough) ink = ink.united(*placed.lineThrough);
  return ink;
}

// Limits drawing to whole device pixels around `area`: a clip edge through a pixel would fade the
// ink it cuts.
void clipToDevicePixels(cairo_t* cr, const Rect& area) {
  // All four corners are needed under rotation: turned by 45 degrees, corners (0, 0) and (10, 10)
  // of a square both land on device x 0, while the other two reach -7.07 and 7.07.
  double x0 = area.x, y0 = area.y, x1 = area.right(), y1 = area.bottom();
  double x2 = area.x, y2 = area.bottom(), x3 = area.right(), y3 = area.y;
  cairo_user_to_device(cr, &x0, &y0);
  cairo_user_to_device(cr, &x1, &y1);
  cairo_user_to_device(cr, &x2, &y2);
  cairo_user_to_device(cr, &x3, &y3);
  const double left = std::floor(std::min({x0, x1, x2, x3})) - 1;
  const double top = std::floor(std::min({y0, y1, y2, y3})) - 1;
  const double right = std::ceil(std::max({x0, x1, x2, x3})) + 1;
  const double bottom = std::ceil(std::max({y0, y1, y2, y3})) + 1;
  cairo_matrix_t matrix;
  // The bounds are in device units, so the rectangle is added under the identity matrix. Putting
  // the caller's matrix back does not move a clip that is already set.
  cairo_get_matrix(cr, &matrix);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, left, top, right - left, bottom - top);
  cairo_clip(cr);
  cairo_set_matrix(cr, &matrix);
}

// A run's opacity applies to the run as a whole: glyphs that overlap (negative tracking, joined
// letters) must not show darker where they meet, so a translucent run is drawn opaque into a
// group that is then painted at the run's opacity.
void drawText(cairo_t* cr, const PlacedRun& placed, const Run& run) {
  if (!run.color || run.textAlpha <= 0) return;
  if (run.textAlpha >= 1) {
    drawGlyphsAndLines(cr, placed, *run.color);
    return;
  }
  const Rect area = inkOf(placed);
  if (area.empty()) return;
  // The clip comes before the group because it bounds the surface Cairo allocates for the group.
  // The restore drops both the clip and the group left as source.
  cairo_save(cr);
  clipToDevicePixels(cr, area);
  cairo_push_group(cr);
  drawGlyphsAndLines(cr, placed, *run.color);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, run.textAlpha);
  cairo_restore(cr);
}

}  // namespace

TextLayout::TextLayout(std::shared_ptr<const TextLayoutData> data) : data_(std::move(data)) {}

const TextModel& TextLayout::model() const { return data_->model; }
double TextLayout::boxWidth() const { return data_->boxWidth; }
double TextLayout::boxHeight() const { return data_->boxHeight; }
const std::vector<LineBox>& TextLayout::lines() const { return data_->lines; }

// An index past the last paragraph throws std::out_of_range.
const std::string& TextLayout::paragraphText(std::size_t paragraph) const {
  return data_->paragraphs.at(paragraph).text;
}

Rect TextLayout::inkBounds() const { return data_->ink; }
Rect TextLayout::paintedBounds() const { return data_->painted; }

void TextLayout::draw(cairo_t* cr) const {
  cairo_save(cr);
  cairo_new_path(cr);
  // Backgrounds first, so that no highlight covers a neighbouring run's overhanging glyphs.
  for (std::size_t line = 0; line < data_->lines.size(); ++line) {
    const std::vector<Run>& runs = data_->model.paragraphs[data_->lines[line].paragraph].runs;
    for (const PlacedRun& placed : data_->lineRuns[line])
      drawBackground(cr, placed, runs[placed.run]);
  }
  for (std::size_t line = 0; line < data_->lines.size(); ++line) {
    const std::vector<Run>& runs = data_->model.paragraphs[data_->lines[line].paragraph].runs;
    for (const PlacedRun& placed : data_->lineRuns[line]) drawText(cr, placed, runs[placed.run]);
  }
  cairo_restore(cr);
}

RasterImage TextLayout::rasterize(double pixelScale) const {
  RasterImage image;
  image.pixelScale = pixelScale;
  const Rect painted = data_->painted;
  // Nothing to draw gives an image of width, height and stride 0 with no pixels, so alphaAt() must
  // not be called on it.
  if (painted.empty() || pixelScale <= 0) return image;
  // One pixel of margin on each side keeps anti-aliased edges inside the image.
  const double left = std::floor(painted.x * pixelScale) - 1;
  const double top = std::floor(painted.y * pixelScale) - 1;
  const double right = std::ceil(painted.right() * pixelScale) + 1;
  const double bottom = std::ceil(painted.bottom() * pixelScale) + 1;
  // With pixelScale 2 and painted x from 1.3 to 10.2, left is floor(2.6) - 1 = 1 and right is
  // ceil(20.4) + 1 = 22: the image is 21 pixels wide and originX is 0.5.
  image.width = static_cast<int>(right - left);
  image.height = static_cast<int>(bottom - top);
  image.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
  image.originX = left / pixelScale;
  image.originY = top / pixelScale;
  image.pixels.assign(
      static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(image.height), 0);

  // The surface draws straight into `pixels` without owning it, so the vector must not be resized
  // before the surface is destroyed.
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      image.pixels.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
  cairo_t* cr = cairo_create(surface);
  // Cairo applies the later transform to coordinates first: a box point is scaled, then moved by
  // whole pixels.
  cairo_translate(cr, -left, -top);
  cairo_scale(cr, pixelScale, pixelScale);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace rt::text
