#include <gtest/gtest.h>

#include <string>

#include "TextTestSupport.h"

namespace {

using namespace textsupport;

// What a reader sees of a row of digits: how tall its ink stands and how dark it is.
struct DigitInk {
  double height = 0;
  double mass = 0;  // painted area in box pixels, partly painted pixels counting in part
};

// Measured at four pixels per box pixel, so that a tenth is well above rounding.
DigitInk measure(std::string_view spans) {
  constexpr double kScale = 4;
  const auto image = render(document(paragraph(spans)), 700, 120, kScale);
  DigitInk ink;
  ink.height = measuredInk(image).height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) ink.mass += image.alphaAt(x, y) / 255.0;
  }
  ink.mass /= kScale * kScale;
  return ink;
}

class DigitFontTest : public testing::Test {
 protected:
  void SetUp() override { registerTestFonts(); }
};

// A digit run keeps its ASCII digits and its own font; beside the body text its digits must
// look like the body font's own Persian digits, as tall and as heavy, at every size in use.
TEST_F(DigitFontTest, DigitRunsMatchTheBodyFontsPersianDigitsInHeightAndWeight) {
  for (const char* size : {"25", "40", "45"}) {
    SCOPED_TRACE(std::string("font size ") + size);
    const std::string body = withKey(kOrdinaryRun, "fontSize", size);
    const std::string digitRun = withKey(body, "fontFamily", "B Compset");
    const DigitInk persian = measure(span("۰۱۲۳۴۵۶۷۸۹", body));
    const DigitInk run = measure(span("0123456789", digitRun));
    ASSERT_GT(persian.height, 0);
    EXPECT_NEAR(run.height / persian.height, 1.0, 0.10)
        << "digit run " << run.height << " px tall, the body's Persian digits " << persian.height;
    EXPECT_NEAR(run.mass / persian.mass, 1.0, 0.10)
        << "digit run ink " << run.mass << " px², the body's Persian digits " << persian.mass;
  }
}

// The digit run's ASCII digits take the Persian shapes, not the body font's Latin digits.
TEST_F(DigitFontTest, ADigitRunDrawsItsDigitsInPersianShapes) {
  const std::string digitRun = withKey(kOrdinaryRun, "fontFamily", "B Compset");
  const auto asDigitRun = render(document(paragraph(span("0123456789", digitRun))), 700, 120);
  const auto latinDigits = render(ordinaryDocument("0123456789"), 700, 120);
  EXPECT_FALSE(samePixels(asDigitRun, latinDigits))
      << "the digit run draws the body font's Latin digits";
}

}  // namespace
