/*
 * Draws sample Persian text blocks with cairo and compares each picture with an approved PNG. A
 * Golden entry passes through the parameterised test once: the fixture registers the fonts,
 * compose turns the markup into a finished surface, and expectMatchesGolden receives it with the
 * path of the approved image and a path in the temporary directory. The strings above the table
 * are run and paragraph variants that the entries combine into documents.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "TextTestSupport.h"
#include "fixtures/GoldenImage.h"

namespace {

using namespace textsupport;

// The name becomes both the test's suffix and the stem of the PNG files, so it has to be unique
// and hold only letters, digits and underscores, as GoogleTest requires.
struct Golden {
  const char* name;
  std::string markup;
  double width;
  double height;
  double background;  // grey level behind the text
};

void PrintTo(const Golden& c, std::ostream* out) { *out << c.name; }

constexpr int kMargin = 12;

// The block rasterised once and composed inside its box outline, as the stage would show it.
cairo_surface_t* compose(const Golden& golden) {
  const rt::text::RasterImage image = render(golden.markup, golden.width, golden.height);
  // The margin is added on both sides: a 760 by 160 box gives a 784 by 184 canvas.
  const int width = static_cast<int>(golden.width) + 2 * kMargin;
  const int height = static_cast<int>(golden.height) + 2 * kMargin;
  cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(canvas);
  cairo_set_source_rgb(cr, golden.background, golden.background, golden.background);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_set_line_width(cr, 1);
  // A line one pixel wide is centred on its path, so the half-pixel shift makes it fill whole
  // pixels just outside the box: on the left from x = 11 to 12, where the box begins at 12.
  cairo_rectangle(cr, kMargin - 0.5, kMargin - 0.5, golden.width + 1, golden.height + 1);
  cairo_stroke(cr);
  // Cairo draws from this buffer without copying it, so pixels has to outlive block and cr, which
  // holds block as its source.
  auto pixels = image.pixels;
  cairo_surface_t* block = cairo_image_surface_create_for_data(
      pixels.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, image.stride);
  cairo_set_source_surface(cr, block, kMargin + image.originX, kMargin + image.originY);
  cairo_paint(cr);
  cairo_surface_destroy(block);
  cairo_destroy(cr);
  cairo_surface_flush(canvas);
  // Ownership passes to the caller, which has to destroy the surface.
  return canvas;
}

class GoldenRenderTest : public testing::TestWithParam<Golden> {
 protected:
  void SetUp() override { registerTestFonts(); }
};

TEST_P(GoldenRenderTest, MatchesTheApprovedImage) {
  const Golden& golden = GetParam();
  cairo_surface_t* rendered = compose(golden);
  fixtures::expectMatchesGolden(
      rendered,
      std::filesystem::path(PG_TEST_DATA_DIR) / "golden" / (golden.name + std::string(".png")),
      std::filesystem::path(testing::TempDir()) / (golden.name + std::string("-render.png")));
  cairo_surface_destroy(rendered);
}

std::string runWith(std::string_view key, std::string_view value,
                    std::string_view base = kOrdinaryRun) {
  return withKey(base, key, value);
}

const std::string kBlack = runWith("color", "#000000");
const std::string kJustified =
    withKey(withKey(kOrdinaryParagraph, "textAlign", "justify"), "textAlignLast", "end");
// Each call puts its key in front of color, so the inner call's backgroundAlpha comes first and
// backgroundColor second.
const std::string kHighlighted = withKeyBefore(
    withKeyBefore(kBlack, "color", "backgroundAlpha", "1"), "color", "backgroundColor", "#00ffff");
const std::string kUnderlined = withKeyBefore(runWith("trackingRight", "0.00%", kBlack),
                                              "textRotation", "textDecoration", "underline");
const std::string kDigits = runWith("fontFamily", "B Compset");
const std::string kFaded = runWith("textAlpha", "0.75");

INSTANTIATE_TEST_SUITE_P(
    Blocks, GoldenRenderTest,
    testing::Values(
        Golden{
            "ordinary_block",
            ordinaryDocument(
                "زائران پیش از ورود به حرم، لحظه‌ای در آستانه "
                "می‌ایستند، "
                "سلام "
                "می‌دهند و با دلی آرام گام در صحن می‌گذارند."),
            760, 160, 0.15},
        Golden{"justified_about",
               document(paragraph(span("دربارهٔ این راهنما", kHighlighted), kJustified) +
                        paragraph(span("این راهنما را گروهی از دوستداران زیارت فراهم "
                                       "آورده‌اند "
                                       "تا "
                                       "زائران پیش از سفر با راه و آداب آن آشنا شوند.",
                                       kBlack),
                                  kJustified) +
                        paragraph(span("نشانی: www.example.org", kUnderlined), kJustified)),
               700, 290, 0.94},
        Golden{"digits_and_marks",
               document(
                   paragraph(span("ساعت ") + span("8", kDigits) + span(" صبح،", kFaded) +
                             span(" دروازهٔ\u00A0شمالی باز می‌شود\u200F.")) +
                   paragraph(span("۱۲۳ در برابر ") + span("123", kDigits))),
               600, 150, 0.15}),
    [](const testing::TestParamInfo<Golden>& p) { return std::string(p.param.name); });

}  // namespace
