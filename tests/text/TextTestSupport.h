#pragma once

#include <string>
#include <string_view>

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

// Pieces of markup in the guide's format; the defaults give the ordinary block.
inline constexpr std::string_view kOrdinaryRun =
    R"(color="#ffffff" fontFamily="Guide Arabic" fontSize="45" fontStyle="normal" )"
    R"(fontWeight="bold" kerning="auto" lineHeight="115.897436%" textAlpha="1" )"
    R"(textRotation="auto" trackingRight="-3.00%")";
inline constexpr std::string_view kOrdinaryParagraph =
    R"(direction="ltr" paragraphEndIndent="0" paragraphSpaceAfter="0" )"
    R"(paragraphSpaceBefore="0" paragraphStartIndent="0" textAlign="end" )"
    R"(textAlignLast="start" textIndent="0" textJustify="interWord")";

std::string span(std::string_view text, std::string_view attributes = kOrdinaryRun);
std::string paragraph(std::string_view spans, std::string_view attributes = kOrdinaryParagraph);
std::string document(std::string_view paragraphs);
// The ordinary block holding one run of `text`.
std::string ordinaryDocument(std::string_view text);
// `attributes` with the value of `key` replaced, or with `key="value"` added at the end.
std::string withKey(std::string_view attributes, std::string_view key, std::string_view value);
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
