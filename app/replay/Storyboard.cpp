#include "replay/Storyboard.h"

#include <cairo.h>

#include "embedded/GuideAssets.h"
#include "replay/ScreensAtRest.h"
#include "runtime/fonts/FontList.h"
#include "runtime/render/Surface.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/engine/LayoutEngine.h"
#include "runtime/text/engine/MarkupSchema.h"
#include "text/EmbeddedFonts.h"

namespace replay {
namespace {

constexpr int kColumns = 12;
constexpr int kThumbWidth = 256;
constexpr int kThumbHeight = 160;
constexpr int kCaptionHeight = 34;
constexpr int kGap = 16;
constexpr double kCaptionSize = 20;

// "12 rah", or for a screen that passed on to another, "127 » 2 main".
std::string captionOf(const ScreenAtRest& screen) {
  // The label is looked up for the frame given, so a screen that passed on shows the label of the
  // one it led to.
  auto withLabel = [&](int shown) {
    std::string text = std::to_string(shown);
    if (auto label = screen.sequence.kind().labelAt(shown)) text += " " + std::string(*label);
    return text;
  };
  if (screen.shownFrame == screen.frame) return withLabel(screen.frame);
  return std::to_string(screen.frame) + " \u00bb " + withLabel(screen.shownFrame);
}

void drawCaption(cairo_t* cr, const std::string& caption, double x, double y) {
  rt::text::TextModel model{rt::text::defaultContainer(), rt::text::defaultFlow(), {}};
  rt::text::Run run = rt::text::defaultRun(model.flow);
  run.text = caption;
  run.fontFamily = std::string(guide::Font_5.family);
  run.fontSize = kCaptionSize;
  run.color = rt::text::Color{0.92, 0.9, 0.84};
  rt::text::Paragraph paragraph = rt::text::defaultParagraph();
  paragraph.textAlign = rt::text::TextAlign::Center;
  paragraph.runs.push_back(std::move(run));
  model.paragraphs.push_back(std::move(paragraph));
  const auto layout = rt::text::layOut(model, kThumbWidth, kCaptionHeight);
  // The saved state keeps the shift to the caption's place from moving the next thumbnail.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  layout.draw(cr);
  cairo_restore(cr);
}

}  // namespace

bool writeStoryboard(rt::render::PngFile& file) {
  rt::fonts::FontList::shared().registerFont(guide::Font_5, guide::embeddedAssets());
  rt::RecordingSystem system;
  guide::Guide guide(system);
  const int screens = guide.stage().root()->totalFrames();
  const int rows = (screens + kColumns - 1) / kColumns;
  const int cellHeight = kThumbHeight + kCaptionHeight;
  const int width = kGap + kColumns * (kThumbWidth + kGap);
  const int height = kGap + rows * (cellHeight + kGap);

  rt::render::Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  cairo_t* cr = cairo_create(sheet.get());
  cairo_set_source_rgb(cr, 0.13, 0.13, 0.14);
  cairo_paint(cr);
  forEachScreenAtRest(guide, kThumbWidth, kThumbHeight, [&](const ScreenAtRest& screen) {
    const int x = kGap + (screen.frame - 1) % kColumns * (kThumbWidth + kGap);
    const int y = kGap + (screen.frame - 1) / kColumns * (cellHeight + kGap);
    cairo_set_source_surface(cr, screen.image.surface, x, y);
    cairo_paint(cr);
    drawCaption(cr, captionOf(screen), x, y + kThumbHeight);
  });
  cairo_destroy(cr);
  cairo_surface_flush(sheet.get());
  // The sheet is opaque, as frames are: its background is painted first.
  return file.write({cairo_image_surface_get_data(sheet.get()), width, height,
                     cairo_image_surface_get_stride(sheet.get()), sheet.get()});
}

}  // namespace replay
