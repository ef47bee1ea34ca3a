#include <gtest/gtest.h>

#include <set>
#include <string>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include "TextTestSupport.h"
#include "embedded/GuideAssets.h"
#include "runtime/fonts/FontList.h"
#include "text/EmbeddedFonts.h"

namespace {

using rt::fonts::FontList;

// The empty pattern matches each font in `config`, and the object set asks for the family alone.
std::set<std::string> familiesOf(FcConfig* config) {
  FcPattern* all = FcPatternCreate();
  FcObjectSet* family = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(config, all, family);
  std::set<std::string> families;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* name = nullptr;
    // A font can carry several family names, so the index runs on until fontconfig has no more.
    // The strings belong to the font set and are copied before it is destroyed.
    for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
         ++n) {
      families.insert(reinterpret_cast<const char*>(name));
    }
  }
  FcFontSetDestroy(fonts);
  FcObjectSetDestroy(family);
  FcPatternDestroy(all);
  return families;
}

// The family of the font Pango picks for `text` set in `family`.
std::string familyDrawing(std::string_view text, const char* family) {
  PangoContext* context = pango_font_map_create_context(FontList::shared().fontMap());
  PangoLayout* layout = pango_layout_new(context);
  PangoFontDescription* font = pango_font_description_from_string(family);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  // The line belongs to the layout: it is not freed here, and it must be read before the layout is
  // released.
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
  std::string used;
  // Each run overwrites the last, so the answer is the family of the line's final run, or empty if
  // there is none. The tests pass a single character.
  for (GSList* node = line->runs; node != nullptr; node = node->next) {
    auto* item = static_cast<PangoGlyphItem*>(node->data);
    PangoFontDescription* described = pango_font_describe(item->item->analysis.font);
    // Copied into `used` now, because the name is freed with the description.
    used = pango_font_description_get_family(described);
    pango_font_description_free(described);
  }
  pango_font_description_free(font);
  g_object_unref(layout);
  g_object_unref(context);
  return used;
}

class FontListTest : public testing::Test {
 protected:
  void SetUp() override { textsupport::registerTestFonts(); }
};

TEST_F(FontListTest, HoldsOnlyTheRegisteredFontsUnderTheirMarkupFamilies) {
  FontList& list = FontList::shared();
  EXPECT_TRUE(list.isRegistered(textsupport::kArabicFont.className));
  EXPECT_TRUE(list.isRegistered(textsupport::kDigitFont.className));
  EXPECT_FALSE(list.isRegistered("test.Unknown"));
  // The sets must be equal, so a single system family in the configuration would fail this.
  EXPECT_EQ(familiesOf(list.config()), (std::set<std::string>{"Guide Arabic", "B Compset"}));
  // Current for the whole process, so that nothing else can reach a system font either.
  EXPECT_EQ(FcConfigGetCurrent(), list.config());
}

TEST_F(FontListTest, RegisteringAgainChangesNothing) {
  FontList& list = FontList::shared();
  PangoFontMap* map = list.fontMap();
  list.registerFont(textsupport::kArabicFont, guide::embeddedAssets());
  // A rebuilt map would be another object, so comparing the pointers shows that the old one was
  // kept.
  EXPECT_EQ(list.fontMap(), map);
  EXPECT_EQ(familiesOf(list.config()).size(), 2u);
}

TEST_F(FontListTest, AMissingAssetIsRefused) {
  EXPECT_THROW(FontList::shared().registerFont({"test.Nothing", "Nothing", "layout/fonts/none.ttf"},
                                               guide::embeddedAssets()),
               std::runtime_error);
  // The throw alone is not enough; the refused class must not be left behind as registered.
  EXPECT_FALSE(FontList::shared().isRegistered("test.Nothing"));
}

TEST_F(FontListTest, CharactersNoRegisteredFontHasStayInTheRegisteredFonts) {
  // This host may well have system fonts with Han ideographs; the list must never use them.
  EXPECT_EQ(familyDrawing("漢", "Guide Arabic"), "Guide Arabic");
  // "Sans" is no registered family, so Pango has to fall back; which of the two it takes is left
  // open.
  const std::set<std::string> registered{"Guide Arabic", "B Compset"};
  EXPECT_TRUE(registered.count(familyDrawing("漢", "Sans"))) << familyDrawing("漢", "Sans");
}

TEST_F(FontListTest, AWatcherIsToldOfEveryRegistrationThatHolds) {
  FontList& list = FontList::shared();
  std::vector<std::string> told;
  list.watchRegistrations([&](std::string_view className) { told.emplace_back(className); });
  // This class is already registered and is still reported, the refused one below is not, and the
  // digit font comes after the watcher has gone. That leaves exactly one name in `told`.
  list.registerFont(textsupport::kArabicFont, guide::embeddedAssets());  // registered before
  EXPECT_THROW(list.registerFont({"test.Nothing", "Nothing", "layout/fonts/none.ttf"},
                                 guide::embeddedAssets()),
               std::runtime_error);
  // The callback refers to the local `told`, so it has to be taken out before the test returns.
  list.watchRegistrations({});
  list.registerFont(textsupport::kDigitFont, guide::embeddedAssets());
  EXPECT_EQ(told, std::vector<std::string>{std::string(textsupport::kArabicFont.className)});
}

// Needs no fixture, as it reads the guide's own table and not the font list.
TEST(EmbeddedFontsTest, ClassesAreFoundByFullNameAndTheirAssetsAreEmbedded) {
  using guide::findEmbeddedFont;
  ASSERT_NE(findEmbeddedFont("pilgrimguide.text.Font_5"), nullptr);
  EXPECT_EQ(findEmbeddedFont("pilgrimguide.text.Font_5")->family, "Guide Arabic");
  ASSERT_NE(findEmbeddedFont("pilgrimguide.text.Font_6"), nullptr);
  EXPECT_EQ(findEmbeddedFont("pilgrimguide.text.Font_6")->family, "B Compset");
  // The bare class name must not match; lookup takes the full name with its package.
  EXPECT_EQ(findEmbeddedFont("Font_5"), nullptr);
  EXPECT_EQ(guide::findEmbeddedFontByFamily("B Compset"),
            findEmbeddedFont("pilgrimguide.text.Font_6"));
  for (const auto& font : guide::embeddedFonts()) {
    // Reading each asset catches a table entry whose path has no embedded data.
    EXPECT_FALSE(guide::embeddedAssets().find(font.assetPath).empty()) << font.assetPath;
  }
}

}  // namespace
