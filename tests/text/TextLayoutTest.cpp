/*
 * Checks how marked-up Persian text is laid out and painted. Tests start from an ordinary
 * paragraph and run, change an attribute or two, and send the markup through layOutText for line
 * geometry or through render for pixels. The geometry speaks of a logical box, which is the
 * advance of the text, and of ink, which is what gets painted; the two differ by side bearings and
 * hanging white space. Expected positions come from a padding of 2 on each side of the box, and
 * expected heights and tracking from a font size of 45. The fixture registers the fonts before
 * each test body, and the parameterised suites inherit that step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "TextTestSupport.h"

namespace {

using namespace textsupport;
using rt::text::RasterImage;
using rt::text::TextLayout;

constexpr std::string_view kShort = "متن نمونه";
constexpr std::string_view kLong =
    "این راهنما شما را گام به گام با مسیر، آداب زیارت و تاریخ این مکان آشنا "
    "می‌کند "
    "و "
    "در "
    "هر "
    "صفحه نکته‌ای تازه پیش چشم می‌گذارد تا زائر با دلی "
    "آرام "
    "به "
    "راه "
    "ادامه "
    "دهد.";
// The line height as a share of the font size: 1.15897436 × 45 is about 52.15 box units from one
// baseline to the next.
constexpr double kLineHeight45 = 1.15897436 * 45;

class TextLayoutTest : public testing::Test {
 protected:
  void SetUp() override { registerTestFonts(); }
};

std::string runWith(std::string_view key, std::string_view value) {
  return withKey(kOrdinaryRun, key, value);
}

// `base` lets calls nest, so that several keys gather in one attribute string; the innermost call
// is applied first.
std::string paragraphWith(std::string_view key, std::string_view value,
                          std::string_view base = kOrdinaryParagraph) {
  return withKey(base, key, value);
}

TEST_F(TextLayoutTest, EndAlignedTextEndsAtTheRightEdgeLessThePadding) {
  const RasterImage image = render(ordinaryDocument(kShort), 760);
  // The box is 760 wide and the padding 2, so the ink should end at 758. The tolerance of 1 allows
  // for ink that is measured in whole pixels.
  EXPECT_NEAR(measuredInk(image).right(), 758, 1.0);

  // Every line's advance ends there; its ink follows the side bearing of its first letter.
  const TextLayout layout = layOutText(ordinaryDocument(kLong), 500, 300);
  ASSERT_GE(layout.lines().size(), 3u);
  for (const auto& line : layout.lines()) EXPECT_NEAR(line.logical.right(), 498, 0.01);
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheInnerWidthAndTheLastTakesTextAlignLast) {
  struct Case {
    std::string_view last;
    double lastAnchor;  // where the last line's logical box sits: its left, right or middle
  };
  // 500 less the padding of 2. The inner box runs from 2 to 498, so it is 496 wide and its middle
  // is at 2 + 496 / 2 = 250.
  const double kInnerRight = 498;
  for (const Case& c : {Case{"end", kInnerRight}, Case{"start", 2}, Case{"center", 250}}) {
    SCOPED_TRACE(c.last);
    const std::string attributes =
        paragraphWith("textAlignLast", c.last, paragraphWith("textAlign", "justify"));
    const TextLayout layout = layOutText(document(paragraph(span(kLong), attributes)), 500, 300);
    const auto& lines = layout.lines();
    ASSERT_GE(lines.size(), 3u);
    // Stops before the last line, which is not stretched and is checked on its own below.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      EXPECT_NEAR(lines[i].logical.x, 2, 0.01);
      EXPECT_NEAR(lines[i].logical.width, 496, 0.5);
      // The logical box meets the edges almost exactly, but the ink may stop short by a letter's
      // side bearing, hence the slack of 5 at both ends.
      EXPECT_LT(lines[i].ink.x, 2 + 5);
      EXPECT_GT(lines[i].ink.right(), kInnerRight - 5);
    }
    const auto& last = lines.back().logical;
    // The last line has to be clearly short. At the full 496 its left, right and middle would fall
    // on 2, 498 and 250 at once, and the check below would pass for any alignment.
    EXPECT_LT(last.width, 496 - 20);
    const double anchor = c.last == "end"     ? last.right()
                          : c.last == "start" ? last.x
                                              : last.x + last.width / 2;
    EXPECT_NEAR(anchor, c.lastAnchor, 0.01);
  }
}

TEST_F(TextLayoutTest, UnjustifiedStartParagraphIsFlushLeftWhateverItsLastLineSays) {
  // Both last-line and justification settings are written, yet with textAlign at start even the
  // last line has to begin at the padding.
  const std::string attributes =
      paragraphWith("textJustify", "distribute",
                    paragraphWith("textAlignLast", "center", paragraphWith("textAlign", "start")));
  const TextLayout layout = layOutText(document(paragraph(span(kLong), attributes)), 500, 300);
  for (const auto& line : layout.lines()) EXPECT_NEAR(line.logical.x, 2, 0.01);
}

// Two pieces of markup that have to paint the same image. The name also becomes the end of the
// test's name, so it must be unique and hold only characters GoogleTest accepts there.
struct SameLook {
  const char* name;
  std::string first;
  std::string second;
};

// GoogleTest finds this overload through the argument's namespace, so a failing case is reported
// by its name and not by a dump of the struct.
void PrintTo(const SameLook& c, std::ostream* out) { *out << c.name; }

// SetUp, and with it the font registration, comes from the first base; GetParam comes from the
// second.
class TextLayoutSameLookTest : public TextLayoutTest,
                               public testing::WithParamInterface<SameLook> {};

TEST_P(TextLayoutSameLookTest, GivesIdenticalPixels) {
  const RasterImage first = render(GetParam().first, 600, 200);
  const RasterImage second = render(GetParam().second, 600, 200);
  // Two empty images would also compare equal, so one of them must have some width first.
  EXPECT_GT(first.width, 0);
  EXPECT_TRUE(samePixels(first, second));
}

// The innermost call runs first, and each insertion lands directly before its anchor. Before color
// this gives backgroundAlpha, then backgroundColor; before textAlpha it gives lineThrough, then
// locale.
const std::string kDefaultsWritten = withKeyBefore(
    withKeyBefore(
        withKeyBefore(withKeyBefore(withKeyBefore(kOrdinaryRun, "color", "backgroundAlpha", "1"),
                                    "color", "backgroundColor", "transparent"),
                      "textAlpha", "lineThrough", "false"),
        "textAlpha", "locale", "en_AE"),
    "textRotation", "textDecoration", "none");
const std::string kUnjustifiedStart =
    paragraphWith("textAlignLast", "center", paragraphWith("textAlign", "start"));

// Each case changes only the spelling of the markup. The last one cuts the text after a space, so
// a run boundary with equal settings on both sides must not shift a pixel. The lambda at the end
// supplies the test names.
INSTANTIATE_TEST_SUITE_P(
    Markup, TextLayoutSameLookTest,
    testing::Values(
        SameLook{"ZeroTrackingWrittenEitherWay",
                 document(paragraph(span(kLong, runWith("trackingRight", "0.00%")))),
                 document(paragraph(span(kLong, runWith("trackingRight", "0.000000%"))))},
        SameLook{"OptionalRunDefaultsWrittenOrLeftOut", ordinaryDocument(kLong),
                 document(paragraph(span(kLong, kDefaultsWritten)))},
        SameLook{"TabStopsWithoutTabs", ordinaryDocument(kLong),
                 document(paragraph(span(kLong), withKeyBefore(kOrdinaryParagraph, "textAlign",
                                                               "tabStops", "s381.9765625")))},
        SameLook{"TextJustifyOutsideJustifiedParagraphs",
                 document(paragraph(span(kLong), kUnjustifiedStart)),
                 document(paragraph(span(kLong), paragraphWith("textJustify", "distribute",
                                                               kUnjustifiedStart)))},
        SameLook{"OneRunOrTwoWithTheSameSettings", ordinaryDocument("نشانی پایگاه راهنمای زائران"),
                 document(paragraph(span("نشانی پایگاه ") + span("راهنمای زائران")))}),
    [](const testing::TestParamInfo<SameLook>& p) { return std::string(p.param.name); });

// Text and white space are held apart so that the test can lay out the words with and without it
// in otherwise equal paragraphs.
struct HangingCase {
  const char* name;
  std::string paragraph;  // its settings
  std::string text;       // ends without white space
  std::string_view space;
  double boxWidth;
};

void PrintTo(const HangingCase& c, std::ostream* out) { *out << c.name; }

class TextLayoutHangingTest : public TextLayoutTest,
                              public testing::WithParamInterface<HangingCase> {};

// The same words with white space after them and without: every line's ink stands in the same
// place, and the white space is still there, in the text and in the last line.
TEST_P(TextLayoutHangingTest, TrailingWhiteSpaceMovesNoInk) {
  const HangingCase& c = GetParam();
  const std::string spaced = c.text + std::string(c.space);
  const TextLayout with = layOutText(document(paragraph(span(spaced), c.paragraph)), c.boxWidth);
  const TextLayout without = layOutText(document(paragraph(span(c.text), c.paragraph)), c.boxWidth);
  // The white space must not push anything onto a further line. The loop also indexes both layouts
  // with one counter, so it needs equal counts.
  ASSERT_EQ(with.lines().size(), without.lines().size());
  for (std::size_t i = 0; i < with.lines().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(with.lines()[i].ink.x, without.lines()[i].ink.x, 0.01);
    EXPECT_NEAR(with.lines()[i].ink.right(), without.lines()[i].ink.right(), 0.01);
  }
  EXPECT_EQ(with.paragraphText(0), spaced);
  const auto& last = with.lines().back();
  // textStart and textLength count bytes, so the last line must reach the very end of the text,
  // its white space included.
  EXPECT_EQ(last.textStart + last.textLength, spaced.size());
  // Integer arithmetic: one space gives 5 * 1 / 2 = 2 and two give 5 * 2 / 2 = 5, so the hanging
  // width must exceed 2 or 5 units.
  EXPECT_GT(last.hanging, 5 * c.space.size() / 2);
  // The logical width includes the hanging part; without it the line is as wide as the bare words.
  EXPECT_NEAR(last.logical.width, without.lines().back().logical.width + last.hanging, 0.01);
}

const std::string kCentred = paragraphWith("textAlign", "center");
const std::string kJustifiedEnd =
    paragraphWith("textAlignLast", "end", paragraphWith("textAlign", "justify"));
// Only the direction changes. The ordinary paragraph's end alignment stays, and in a right-to-left
// paragraph the end is the left edge.
const std::string kRightToLeftEnd = paragraphWith("direction", "rtl");

// The 760 boxes hold the short text and the 500 boxes wrap the long one, so hanging is tried on a
// lone line and after earlier wrapped lines, for end, centred and justified paragraphs.
INSTANTIATE_TEST_SUITE_P(
    Lines, TextLayoutHangingTest,
    testing::Values(HangingCase{"EndAfterAFullStopAndItsMark", std::string(kOrdinaryParagraph),
                                std::string(kShort) + ".\u200F", " ", 760},
                    HangingCase{"EndOnTheLastOfSeveralLines", std::string(kOrdinaryParagraph),
                                std::string(kLong), " ", 500},
                    HangingCase{"EndWithTwoSpaces", std::string(kOrdinaryParagraph),
                                std::string(kShort), "  ", 760},
                    HangingCase{"Centred", kCentred, std::string(kShort), " ", 760},
                    HangingCase{"JustifiedWithItsLastLineAtTheEnd", kJustifiedEnd,
                                std::string(kLong), " ", 500},
                    HangingCase{"RightToLeftParagraphEndingOnTheLeft", kRightToLeftEnd,
                                std::string(kShort), " ", 760}),
    [](const testing::TestParamInfo<HangingCase>& p) { return std::string(p.param.name); });

TEST_F(TextLayoutTest, WhiteSpaceAtAWrapHangsAndANoBreakSpaceDoesNot) {
  // Two spaces between the words: wherever a line wraps, both stay at its end.
  std::string doubled(kLong);
  // Resumes two bytes on, past both the inserted space and the one it pushed along. For "a b" the
  // space at 1 becomes two, and the search goes on from 3; from 2 it would meet the moved space
  // again and never finish.
  for (std::size_t at = doubled.find(' '); at != std::string::npos;
       at = doubled.find(' ', at + 2)) {
    doubled.insert(at, " ");
  }
  const TextLayout wrapped = layOutText(ordinaryDocument(doubled), 500, 300);
  ASSERT_GE(wrapped.lines().size(), 3u);
  for (const auto& line : wrapped.lines()) {
    // The white space sticks out beyond the right edge, so taking it off the logical box brings
    // the line back to 498.
    EXPECT_NEAR(line.logical.right() - line.hanging, 498, 0.01);
  }

  const double bare = layOutText(ordinaryDocument(kShort), 760).lines()[0].ink.right();
  // Takes a copy of the line, because the layout it comes from is a temporary that is gone after
  // this statement.
  const auto held = layOutText(ordinaryDocument(std::string(kShort) + "\u00A0"), 760).lines()[0];
  EXPECT_EQ(held.hanging, 0);
  // The no-break space keeps its room inside the box, which pushes the word's ink left by more
  // than 5 units.
  EXPECT_LT(held.ink.right(), bare - 5);
}

TEST_F(TextLayoutTest, NoBreakSpaceKeepsItsWordsOnOneLine) {
  constexpr std::string_view kFirst = "سلام بر";
  constexpr std::string_view kThird = "زائران";
  // A box wide enough for the first two words but not for all three.
  const double twoWords = layOutText(ordinaryDocument(kFirst), 2000).lines()[0].logical.width;
  const double threeWords =
      layOutText(ordinaryDocument(std::string(kFirst) + " " + std::string(kThird)), 2000)
          .lines()[0]
          .logical.width;
  // The 4 makes up for the padding on both sides. If the widths were 100 and 200, the box would be
  // 154 and its inner width 150, halfway between them.
  const double width = (twoWords + threeWords) / 2 + 4;

  // Gives the index of the line whose half-open byte range holds `byte`, or the number of lines
  // when none does. Offsets count from the start of the paragraph, which is enough here as there
  // is only one.
  auto lineOf = [](const TextLayout& layout, std::size_t byte) {
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
      const auto& line = layout.lines()[i];
      if (byte >= line.textStart && byte < line.textStart + line.textLength) return i;
    }
    return layout.lines().size();
  };
  const std::size_t second = std::string_view("سلام ").size();  // first byte of "بر"
  for (std::string_view space : {std::string_view(" "), std::string_view("\u00A0")}) {
    const std::string text = std::string(kFirst) + std::string(space) + std::string(kThird);
    const TextLayout layout = layOutText(ordinaryDocument(text), width);
    // The space is one byte in UTF-8 and the no-break space two, so the third word starts at byte
    // 14 or 15 after the 13 bytes of the first two.
    const std::size_t third = kFirst.size() + space.size();
    // Both texts need two lines; what differs is whether the second word stays above or moves down
    // with the third.
    ASSERT_EQ(layout.lines().size(), 2u);
    if (space == " ") {
      EXPECT_NE(lineOf(layout, second), lineOf(layout, third));
    } else {
      EXPECT_EQ(lineOf(layout, second), lineOf(layout, third));
    }
  }
}

TEST_F(TextLayoutTest, ZeroWidthNonJoinerBreaksTheJoiningBesideIt) {
  // This letter has no dots, so the number of separate pieces depends on the joining alone.
  EXPECT_EQ(inkPieces(render(ordinaryDocument("سس"), 300)), 1);
  EXPECT_EQ(inkPieces(render(ordinaryDocument("س\u200Cس"), 300)), 2);
}

TEST_F(TextLayoutTest, NegativeTrackingKeepsJoinedLettersJoined) {
  for (std::string_view tracking : {"0.00%", "-3.00%", "-4.50%"}) {
    SCOPED_TRACE(tracking);
    EXPECT_EQ(inkPieces(render(document(paragraph(span("سسس", runWith("trackingRight", tracking)))),
                               300)),
              1);
  }
  // These words have dots and letters that do not join, so the count is not one. It is compared
  // with the count for the same words without tracking.
  const int untracked =
      inkPieces(render(document(paragraph(span(kShort, runWith("trackingRight", "0.00%")))), 400));
  EXPECT_EQ(inkPieces(render(ordinaryDocument(kShort), 400)), untracked);
}

TEST_F(TextLayoutTest, TrackingAddsItsShareOfTheFontSizeBetweenCharacters) {
  auto widthWith = [](std::string_view tracking) {
    return layOutText(document(paragraph(span("سسسس", runWith("trackingRight", tracking)))), 400)
        .lines()[0]
        .logical.width;
  };
  // Four letters, three gaps between them.
  EXPECT_NEAR(widthWith("0.00%") - widthWith("-3.00%"), 3 * 0.03 * 45, 0.01);
  // 4.5% of 45 is 2.025, and three gaps take 6.075 off the width.
  EXPECT_NEAR(widthWith("0.00%") - widthWith("-4.50%"), 3 * 0.045 * 45, 0.01);
}

TEST_F(TextLayoutTest, TranslucentRunIsDrawnAtItsOpacityAsAWhole) {
  const RasterImage opaque = render(ordinaryDocument(kLong), 600);
  const RasterImage faded =
      render(document(paragraph(span(kLong, runWith("textAlpha", "0.75")))), 600);
  ASSERT_EQ(opaque.pixels.size(), faded.pixels.size());
  int solid = 0;
  int worst = 0;
  for (int y = 0; y < opaque.height; ++y) {
    for (int x = 0; x < opaque.width; ++x) {
      // A solid pixel of 255 should become 191. Were overlapping glyphs faded one by one, a pixel
      // covered twice would come out near 239 instead, so the worst difference would show it.
      const int expected = static_cast<int>(std::lround(opaque.alphaAt(x, y) * 0.75));
      worst = std::max(worst, std::abs(faded.alphaAt(x, y) - expected));
      if (opaque.alphaAt(x, y) == 255) ++solid;
    }
  }
  // A blank image would meet the limit on the worst difference too, so a fair number of solid
  // pixels has to be there.
  EXPECT_GT(solid, 1000);
  EXPECT_LE(worst, 1);
}

TEST_F(TextLayoutTest, DigitFontDrawsAsciiDigitsAsPersianDigits) {
  const std::string digitRun = runWith("fontFamily", "B Compset");
  const RasterImage ascii = render(document(paragraph(span("123", digitRun))), 300);
  EXPECT_TRUE(samePixels(ascii, render(document(paragraph(span("۱۲۳", digitRun))), 300)));
  // The other font draws the two sets differently, so the comparison above means something.
  EXPECT_FALSE(
      samePixels(render(ordinaryDocument("123"), 300), render(ordinaryDocument("۱۲۳"), 300)));
}

TEST_F(TextLayoutTest, CharacterMissingFromBothFontsShowsAsMissing) {
  // A Han ideograph (which a system font may well have) and a private-use character (which no
  // font has) both come out as the same missing-glyph box.
  const RasterImage han = render(ordinaryDocument("漢"), 300);
  // Makes sure that the box is really painted; two blank images would pass the comparison below.
  EXPECT_GT(measuredInk(han).width, 5);
  EXPECT_TRUE(samePixels(han, render(ordinaryDocument("\uE000"), 300)));
}

TEST_F(TextLayoutTest, BaselinesFollowTheMarkupNotTheFont) {
  const TextLayout layout = layOutText(ordinaryDocument(kLong), 500, 300);
  const auto& lines = layout.lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NEAR(lines[0].baseline, 2 - (lines[0].logical.y - lines[0].baseline), 1e-9);
  EXPECT_NEAR(lines[0].logical.y, 2, 1e-9);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Holds between each pair of neighbours, so an error cannot hide by evening out over several
    // lines.
    EXPECT_NEAR(lines[i].baseline - lines[i - 1].baseline, kLineHeight45, 0.001);
  }
}

TEST_F(TextLayoutTest, LargestLineHeightInALineWins) {
  const std::string big = runWith("lineHeight", "131.00%");
  const TextLayout layout = layOutText(
      document(paragraph(span("سطر اول")) + paragraph(span("سطر ") + span("دوم", big))), 500);
  ASSERT_EQ(layout.lines().size(), 2u);
  // The gap above a line follows that line's tallest run: 1.31 × 45 = 58.95, not the 52.15 of the
  // ordinary run beside it.
  EXPECT_NEAR(layout.lines()[1].baseline - layout.lines()[0].baseline, 1.31 * 45, 0.001);
}

TEST_F(TextLayoutTest, ZeroLineHeightPutsEveryLineOnTheFirstBaseline) {
  const std::string flat = runWith("lineHeight", "0.00%");
  const TextLayout layout =
      layOutText(document(paragraph(span(kLong, flat)) + paragraph(span(kShort, flat))), 500);
  ASSERT_GE(layout.lines().size(), 3u);
  // Two paragraphs are laid out, so this covers the step between paragraphs as well as the step
  // between wrapped lines. The comparison is exact because a zero height should add nothing.
  for (const auto& line : layout.lines()) EXPECT_EQ(line.baseline, layout.lines()[0].baseline);
}

TEST_F(TextLayoutTest, WhitespaceAndInvisibleCharactersReachTheLayoutAsWritten) {
  const std::string spaced = " " + std::string(kShort) + " ";
  const std::string invisible = "سلام\u200F بر زائران\u00A0عزیز و می\u200Cروند";
  const std::string faded = runWith("textAlpha", "0.75");
  const TextLayout layout =
      layOutText(document(paragraph(span(spaced)) + paragraph(span(invisible)) +
                          paragraph(span("سلام") + span(" ", faded) + span("زائر"))),
                 760);
  EXPECT_EQ(layout.paragraphText(0), spaced);
  EXPECT_EQ(layout.paragraphText(1), invisible);
  EXPECT_EQ(layout.paragraphText(2), "سلام زائر");
  // The run that holds only a space has to survive as a run of its own, with its own opacity.
  ASSERT_EQ(layout.model().paragraphs[2].runs.size(), 3u);
  EXPECT_EQ(layout.model().paragraphs[2].runs[1].text, " ");
  EXPECT_EQ(layout.model().paragraphs[2].runs[1].textAlpha, 0.75);
  // Each paragraph fits on one line at 760, so every line starts at byte 0 of its own paragraph
  // and spans all of it.
  for (const auto& line : layout.lines()) {
    EXPECT_EQ(line.textStart, 0u);
    EXPECT_EQ(line.textLength, layout.paragraphText(line.paragraph).size());
  }

  // The spaces take room: two spaces around the words, one between the runs.
  const double bare = layOutText(ordinaryDocument(kShort), 760).lines()[0].logical.width;
  EXPECT_GT(layout.lines()[0].logical.width, bare + 10);
  const double joined = layOutText(ordinaryDocument("سلامزائر"), 760).lines()[0].logical.width;
  EXPECT_GT(layout.lines()[2].logical.width, joined + 5);
}

TEST_F(TextLayoutTest, EmptyLastParagraphStaysAndTakesALine) {
  const TextLayout layout =
      layOutText(document(paragraph(span(kShort)) + paragraph(span(""))), 500);
  ASSERT_EQ(layout.model().paragraphs.size(), 2u);
  ASSERT_EQ(layout.lines().size(), 2u);
  EXPECT_EQ(layout.lines()[1].paragraph, 1u);
  EXPECT_EQ(layout.lines()[1].textLength, 0u);
  // The empty paragraph moves the baseline down by a full line height although it paints nothing.
  EXPECT_NEAR(layout.lines()[1].baseline - layout.lines()[0].baseline, kLineHeight45, 0.001);
  EXPECT_TRUE(layout.lines()[1].ink.empty());
}

TEST_F(TextLayoutTest, LinesPastTheBoxAreStillDrawn) {
  // A height of 40 is less than a single line height of about 52, so the later lines lie wholly
  // below the box.
  const TextLayout layout = layOutText(ordinaryDocument(kLong), 500, 40);
  ASSERT_GE(layout.lines().size(), 3u);
  const RasterImage image = layout.rasterize(1);
  // Adding the pixel height to the origin gives a box coordinate only because the scale is 1.
  const double imageBottom = image.originY + image.height;
  EXPECT_GT(layout.lines().back().ink.y, 40);
  EXPECT_GE(imageBottom, layout.lines().back().ink.bottom());
  EXPECT_NEAR(measuredInk(image).bottom(), layout.inkBounds().bottom(), 1.0);
}

TEST_F(TextLayoutTest, RasterisesAtAnyScaleOverTheSameInk) {
  const TextLayout layout = layOutText(ordinaryDocument(kLong), 500, 300);
  // measuredInk divides by the pixel scale, so both results are in box units and can be compared
  // directly.
  const auto one = measuredInk(layout.rasterize(1));
  const auto two = measuredInk(layout.rasterize(2));
  EXPECT_NEAR(one.x, two.x, 1.0);
  EXPECT_NEAR(one.right(), two.right(), 1.0);
  EXPECT_NEAR(one.bottom(), two.bottom(), 1.0);
  EXPECT_NEAR(layout.inkBounds().right(), two.right(), 1.0);
}

TEST_F(TextLayoutTest, HighlightAndUnderlineAreDrawnUnderTheirRuns) {
  const std::string highlighted =
      withKeyBefore(withKeyBefore(kOrdinaryRun, "color", "backgroundAlpha", "1"), "color",
                    "backgroundColor", "#00ffff");
  const std::string underlined =
      withKeyBefore(kOrdinaryRun, "textRotation", "textDecoration", "underline");
  const TextLayout layout = layOutText(
      document(paragraph(span("سرآغاز", highlighted)) + paragraph(span("نشانی", underlined))), 500);
  const RasterImage image = layout.rasterize(1);
  // Reads the pixel at a point given in box coordinates. It relies on the scale of 1 and on the
  // point lying inside the image, since it does no bounds check. The stride is in bytes and a
  // pixel takes four, with alpha in the top byte of the word.
  auto pixel = [&](double boxX, double boxY) {
    const int x = static_cast<int>(boxX - image.originX);
    const int y = static_cast<int>(boxY - image.originY);
    std::uint32_t value = 0;
    std::memcpy(&value, image.pixels.data() + y * image.stride + x * 4, 4);
    return value;
  };
  // Above the letters but inside the first line's box: cyan, fully opaque.
  const auto& first = layout.lines()[0];
  EXPECT_EQ(pixel(first.logical.x + first.logical.width / 2, first.logical.y + 2), 0xff00ffffu);

  // The underline: a row below the second baseline covered across the run's advance.
  const auto& second = layout.lines()[1];
  EXPECT_GT(second.ink.bottom(), second.baseline);
  bool fullRow = false;
  // Goes down row by row from the baseline to the lowest ink and stops at the first row that is
  // covered throughout. Letters reaching below the baseline leave gaps, while the underline does
  // not.
  for (double y = second.baseline; y < second.ink.bottom() && !fullRow; y += 1) {
    int covered = 0, total = 0;
    // Leaves out one unit at each end, where the line's edge may be only partly covered.
    for (double x = second.logical.x + 1; x < second.logical.right() - 1; x += 1, ++total) {
      if ((pixel(x, y) >> 24) > 200) ++covered;
    }
    fullRow = covered == total;
  }
  EXPECT_TRUE(fullRow);
}

}  // namespace
