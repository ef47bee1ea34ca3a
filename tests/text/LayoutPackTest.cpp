// Layouts made at build time: every block of the guide finds its stored layout, which draws what
// Pango's own layout draws; a pack is used only with the fonts it was made with, and a damaged
// one not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "build/LayoutPackWriter.h"
#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"
#include "embedded/LaidOutAtBuild.h"
#include "runtime/fonts/FontList.h"
#include "runtime/text/engine/LayoutPack.h"
#include "runtime/text/engine/ModelReader.h"
#include "text/TextTestSupport.h"

namespace {

using rt::text::TextLayout;
using namespace textsupport;

// Several lines at 420 pixels, ending in white space that hangs.
constexpr std::string_view kLines =
    "زائران پیش از ورود به حرم "
    "لحظه‌ای می‌ایستند و سلام می‌دهند؛ "
    "این راهنما شما را با مسیر آشنا می‌کند.  ";

// The span borrows the string's memory without copying, so the string has to live as long as the
// span is read.
std::span<const std::byte> bytesOf(const std::string& text) {
  return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// What a layout places, line by line, and the pixels it draws at two scales.
void expectSameLayout(const TextLayout& stored, const TextLayout& live, const std::string& name) {
  // Fatal, because the loop indexes both lists by the live count. It leaves only this helper, so
  // the calling test goes on to its next block.
  ASSERT_EQ(stored.lines().size(), live.lines().size()) << name;
  for (std::size_t i = 0; i < live.lines().size(); ++i) {
    const auto& a = stored.lines()[i];
    const auto& b = live.lines()[i];
    // Positions and bounds are compared exactly, with no tolerance: a stored layout has to give
    // back the same values, not close ones.
    EXPECT_EQ(a.paragraph, b.paragraph) << name << " line " << i;
    EXPECT_EQ(a.textStart, b.textStart) << name << " line " << i;
    EXPECT_EQ(a.textLength, b.textLength) << name << " line " << i;
    EXPECT_EQ(a.baseline, b.baseline) << name << " line " << i;
    EXPECT_EQ(a.logical, b.logical) << name << " line " << i;
    EXPECT_EQ(a.ink, b.ink) << name << " line " << i;
    EXPECT_EQ(a.hanging, b.hanging) << name << " line " << i;
  }
  EXPECT_EQ(stored.inkBounds(), live.inkBounds()) << name;
  EXPECT_EQ(stored.paintedBounds(), live.paintedBounds()) << name;
  for (const double scale : {1.0, 0.95}) {
    EXPECT_TRUE(samePixels(stored.rasterize(scale), live.rasterize(scale)))
        << name << " at scale " << scale;
  }
}

TEST(LayoutsMadeAtBuild, EveryBlockOfTheGuideIsStoredAndDrawsAsPangoLaysItOut) {
  registerTestFonts();
  // Two separate checks: the count says that the pack could be read, the second call that it is in
  // use. A readable pack made with other fonts passes the first and fails the second, as
  // APackMadeWithOtherFontsIsNotUsed shows.
  ASSERT_GT(rt::text::useLayoutsMadeAtBuild(guide::textLayouts()), 0u);
  ASSERT_TRUE(rt::text::layoutsMadeAtBuildInUse());
  std::vector<guide::CatalogueBlock> blocks = guide::builtAboutTexts().blocks;
  for (const auto& clip : guide::builtCatalogue().clips)
    blocks.insert(blocks.end(), clip.blocks.begin(), clip.blocks.end());
  for (const auto& block : blocks) {
    const auto document = parseKeepingWhitespace(block.markup);
    const rt::text::TextModel model = rt::text::readModel(*document);
    // The key comes from the parsed document and the box, so both have to match what the pack was
    // made with.
    const auto stored = rt::text::layoutMadeAtBuild(
        rt::text::layoutKey(*document, block.box.width, block.box.height), model, block.box.width,
        block.box.height);
    ASSERT_TRUE(stored) << block.name << " is not in the pack";
    expectSameLayout(*stored, rt::text::layOut(model, block.box.width, block.box.height),
                     block.name);
  }
}

// Blocks with what the guide's texts hardly use: highlight, underline, line-through, a
// translucent run, tracking, a digit run in the other font, a right-to-left and a justified
// paragraph, an empty one, a tab stop and white space that hangs.
TEST(LayoutsMadeAtBuild, AStoredLayoutKeepsEveryPartOfWhatItDraws) {
  registerTestFonts();
  // The inner call puts backgroundAlpha before color, the outer one backgroundColor between the
  // two.
  const std::string highlighted =
      withKeyBefore(withKeyBefore(kOrdinaryRun, "color", "backgroundAlpha", "0.5"), "color",
                    "backgroundColor", "#00ffff");
  const std::string underlined =
      withKeyBefore(kOrdinaryRun, "textRotation", "textDecoration", "underline");
  const std::string struck = withKeyBefore(kOrdinaryRun, "textAlpha", "lineThrough", "true");
  const std::string faded =
      withKey(withKey(kOrdinaryRun, "textAlpha", "0.6"), "trackingRight", "8.00%");
  const std::string digits = withKey(kOrdinaryRun, "fontFamily", "B Compset");
  const std::string justified =
      withKey(withKey(kOrdinaryParagraph, "textAlign", "justify"), "direction", "rtl");
  const std::string tabbed =
      withKeyBefore(kOrdinaryParagraph, "textAlign", "tabStops", "s120 e400");
  const std::vector<std::pair<std::string, std::string>> blocks{
      {"highlight and underline",
       document(paragraph(span("سرآغاز راه ", highlighted) + span("نشانی حرم", underlined)))},
      {"line-through and translucent tracking",
       document(paragraph(span("گنبد و صحن ", struck) + span("چراغ‌های شب ", faded)))},
      {"digit run, justified right-to-left paragraph, empty paragraph",
       document(paragraph(span("ساعت ") + span("12", digits)) + paragraph(span(kLines), justified) +
                paragraph(""))},
      {"tab stops", document(paragraph(span("راه\tتپه\tشهر"), tabbed))},
  };
  // Taking the fingerprints of the fonts now registered makes the pack fit this process, so the
  // lookups below can succeed.
  rt::text::LayoutPackWriter writer(rt::fonts::FontList::shared().fingerprints());
  for (const auto& [name, markup] : blocks) writer.add(*parseKeepingWhitespace(markup), 420, 200);
  const std::string pack = writer.bytes();
  ASSERT_EQ(rt::text::useLayoutsMadeAtBuild(bytesOf(pack)), blocks.size());
  for (const auto& [name, markup] : blocks) {
    const auto document = parseKeepingWhitespace(markup);
    const rt::text::TextModel model = rt::text::readModel(*document);
    const auto stored =
        rt::text::layoutMadeAtBuild(rt::text::layoutKey(*document, 420, 200), model, 420, 200);
    ASSERT_TRUE(stored) << name;
    expectSameLayout(*stored, rt::text::layOut(model, 420, 200), name);
    // The box is part of the key: one pixel more in width, 421 for 420, finds nothing, even if the
    // lines would break alike.
    EXPECT_FALSE(
        rt::text::layoutMadeAtBuild(rt::text::layoutKey(*document, 421, 200), model, 421, 200))
        << name << " in another box";
  }
}

// Text and box stay the same in each call, so two packs differ only through the fonts passed in.
std::string packOfOneBlock(std::vector<std::string> fonts) {
  rt::text::LayoutPackWriter writer(std::move(fonts));
  writer.add(*parseKeepingWhitespace(ordinaryDocument("سرآغاز راه")), 400, 200);
  return writer.bytes();
}

TEST(LayoutsMadeAtBuild, APackMadeWithOtherFontsIsNotUsed) {
  registerTestFonts();
  std::vector<std::string> fonts = rt::fonts::FontList::shared().fingerprints();
  const std::string same = packOfOneBlock(fonts);
  ASSERT_EQ(rt::text::useLayoutsMadeAtBuild(bytesOf(same)), 1u);
  EXPECT_TRUE(rt::text::layoutsMadeAtBuildInUse());

  // One changed fingerprint, the last, is enough to make the pack unfit; the rest still match.
  fonts.back() += " (another file)";
  const std::string other = packOfOneBlock(fonts);
  // Still 1, as the pack is well formed and its block is counted, yet loading it also ends the use
  // of the fitting pack loaded before.
  ASSERT_EQ(rt::text::useLayoutsMadeAtBuild(bytesOf(other)), 1u);
  EXPECT_FALSE(rt::text::layoutsMadeAtBuildInUse());
  const auto document = parseKeepingWhitespace(ordinaryDocument("سرآغاز راه"));
  // The key is the one the block was stored under, so the miss comes from the fonts alone. layOut
  // still gives lines, which a caller can fall back on.
  EXPECT_FALSE(rt::text::layoutMadeAtBuild(rt::text::layoutKey(*document, 400, 200),
                                           rt::text::readModel(*document), 400, 200));
  EXPECT_FALSE(rt::text::layOut(*document, 400, 200).lines().empty());
}

TEST(LayoutsMadeAtBuild, ADamagedPackIsNotUsed) {
  registerTestFonts();
  const std::string whole = packOfOneBlock(rt::fonts::FontList::shared().fingerprints());
  std::string foreign = whole;
  // Spoils the start of the pack, which only counts as damage while a real pack begins with
  // another byte.
  foreign[0] = 'P';
  std::string longer = whole;
  // One byte too many: a reader that stopped after the last block would not notice it.
  longer += '\0';
  // Keeps the first line with its newline and puts 0xff bytes where the pack's own data would go
  // on.
  std::string hugeCount = whole.substr(0, whole.find('\n') + 1);
  hugeCount += std::string(9, '\xff');
  for (const std::string& damaged : {whole.substr(0, whole.size() - 3), whole.substr(0, 30),
                                     foreign, longer, hugeCount, std::string()}) {
    // 0 sets damage apart from a font mismatch, where the count is still 1. The size in the
    // message helps to tell which variant failed.
    EXPECT_EQ(rt::text::useLayoutsMadeAtBuild(bytesOf(damaged)), 0u) << damaged.size();
    EXPECT_FALSE(rt::text::layoutsMadeAtBuildInUse());
  }
}

}  // namespace
