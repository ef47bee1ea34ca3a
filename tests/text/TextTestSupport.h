#pragma once

#include <string>
#include <string_view>

#include "fixtures/OrdinaryMarkup.h"
#include "runtime/fonts/EmbeddedFontClass.h"
#include "runtime/markup/Document.h"
#include "runtime/text/engine/LayoutEngine.h"

namespace textsupport {

// The guide's two fonts as the runtime sees them: a family name over an embedded asset.
inline constexpr rt::fonts::EmbeddedFontClass kArabicFont{"test.ArabicFont", "Guide Arabic",
                                                          "layout/fonts/Scheherazade-Bold.ttf"};
inline constexpr rt::fonts::EmbeddedFontClass kDigitFont{"test.DigitFont", "B Compset",
                                                         "layout/fonts/GuideDigits-Bold.ttf"};
void registerTestFonts();

// The ordinary block's pieces, shared with the other tests and the benchmarks.
using fixtures::document;
using fixtures::kOrdinaryParagraph;
using fixtures::kOrdinaryRun;
using fixtures::ordinaryDocument;
using fixtures::paragraph;
using fixtures::span;
using fixtures::withKey;
// `attributes` with `key="value"` inserted before the attribute `before`.
std::string withKeyBefore(std::string_view attributes, std::string_view before,
                          std::string_view key, std::string_view value);

// Parses with whitespace kept, as text registration does, restoring the parser's settings.
std::shared_ptr<const rt::markup::Document> parseKeepingWhitespace(std::string_view text);
rt::text::TextLayout layOutText(std::string_view markup, double width, double height = 200);
rt::text::RasterImage render(std::string_view markup, double width, double height = 200,
                             double pixelScale = 1);

// Box coordinates of the painted pixels' extent (alpha above `threshold`), measured on the image.
rt::Rect measuredInk(const rt::text::RasterImage& image, int threshold = 40);
// Pieces of ink that touch nowhere (8-connected pixels with alpha above `threshold`).
int inkPieces(const rt::text::RasterImage& image, int threshold = 100);
bool samePixels(const rt::text::RasterImage& a, const rt::text::RasterImage& b);

}  // namespace textsupport
