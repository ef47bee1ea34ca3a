#include <gtest/gtest.h>

#include "embedded/GuideAssets.h"
#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Parser.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/TextService.h"
#include "runtime/text/TextState.h"
#include "text/EmbeddedFonts.h"
#include "text/TextClass.h"

namespace {

using guide::BlockDeclaration;
using guide::TextServiceKind;

// The text goes in without escaping, so it must not hold < or &. Spaces at its ends become part of
// the span.
std::string markupWith(const std::string& runText) {
  return "<RichText type=\"Paragraph\"><TextFlow xmlns=\"urn:pilgrim-guide:rich-text\"><p><span>" +
         runText + "</span></p></TextFlow></RichText>";
}

// What the class under test declares; set before the stage builds it.
struct Declared {
  TextServiceKind check = TextServiceKind::Static;
  std::vector<BlockDeclaration> blocks;
  // Assigning {check, blocks} without a third value puts this default back, so a test that wants
  // other fonts has to name them.
  std::vector<rt::fonts::EmbeddedFontClass> fonts{guide::Font_5};
};
Declared& declared() {
  static Declared d;
  return d;
}
// When the vector grows it moves its strings, and these are too long to be stored inside the
// string object, so their characters stay at the same address.
std::vector<std::string> storage;  // keeps markup texts alive for the declarations

class TextProbe : public rt::Clip, public guide::TextClass {
 public:
  explicit TextProbe(const rt::ObjectInit& init) : rt::Clip(init) {
    // Runs during construction, so a throw from the trace leaves through the constructor and no
    // object comes to be.
    registerTextBlocks(*this, declared().check, declared().fonts, declared().blocks);
  }
};

class TextButton : public rt::Button, public guide::TextClass {
 public:
  explicit TextButton(const rt::ObjectInit& init) : rt::Button(init) {
    registerTextBlocks(*this, declared().check, declared().fonts, declared().blocks);
  }
};

// Frame 1 is empty, and probe and button stand on one frame apiece, so showing frame 2 or 3
// constructs one of them and going back to 1 removes it. The probe's 15 frames take in the ranges
// 8 to 14 and 15 that the blocks use.
constexpr const char* kLayout = R"(
stage 100 100 10
root Root
clip Root 3
  place 2 probe TextProbe 0 0
  place 3 button TextButton 0 0
end
clip TextProbe 15
end
button TextButton
  hit 0 0 10 10
end
)";

class RegistrationTest : public ::testing::Test {
 public:
  void SetUp() override {
    registry_.add<TextProbe>("TextProbe");
    registry_.add<TextButton>("TextButton");
    layout_ = rt::parseLayout(kLayout);
    stage_ = std::make_unique<rt::Stage>(layout_, registry_, system_);
    stage_->textState().setObserver(&trace_);
    stage_->start();
  }
  // The parser settings are static, so a changed value would otherwise reach the next test.
  void TearDown() override { rt::markup::Parser::setSettings({}); }
  // Builds the probe (or the button) by showing frame 2; returns it.
  rt::DisplayObject* build(const char* which = "probe") {
    calls.clear();
    stage_->root()->goToFrameAndHold(std::string_view(which) == "probe" ? 2 : 3);
    return stage_->root()->child(which);
  }
  static BlockDeclaration block(const char* name, TextServiceKind service, int first, int last,
                                bool multi, const std::string& text = "متن") {
    storage.push_back(markupWith(text));
    return {name, service, first, last, {0, 0, 300, 60}, multi, storage.back()};
  }

  std::vector<std::string> calls;
  std::optional<std::string> failOn;
  rt::text::TextCallTrace trace_{[this](const std::string& call) {
    // Recorded before the possible throw, so a refused call still shows up in `calls`.
    calls.push_back(call);
    if (failOn && call == *failOn) throw std::runtime_error("refused");
  }};
  rt::Layout layout_;
  rt::ClassRegistry registry_;
  rt::RecordingSystem system_;
  // Declared last and so destroyed first, while the trace, layout, registry and system it was
  // given still exist.
  std::unique_ptr<rt::Stage> stage_;
};

struct SequenceCase {
  const char* name;
  TextServiceKind check;
  std::vector<BlockDeclaration> blocks;
  std::vector<std::string> expected;
};

TEST_F(RegistrationTest, CallSequencesOfTheClassShapes) {
  const auto S = TextServiceKind::Static, F = TextServiceKind::Field;
  const std::string font = "(pilgrimguide.text.Font_5)";
  // The expected order is one font check, then the blocks as declared, then one completion for
  // each service that got a block, Field before Static. The third case has three blocks over two
  // services: 1 + 3 + 2 = 6 calls. The fourth checks through Field but has no Field block, so
  // Field completes nothing.
  const std::vector<SequenceCase> cases = {
      {"one block",
       S,
       {block("__id8_", S, 8, 15, true)},
       {"StaticTextService.checkFonts" + font, "StaticTextService.addBlock(__id8_, 8, 15)",
        "StaticTextService.completeBlocks"}},
      {"two-phase",
       S,
       {block("__id15_", S, 8, 14, true), block("__id16_", S, 15, 15, true)},
       {"StaticTextService.checkFonts" + font, "StaticTextService.addBlock(__id15_, 8, 14)",
        "StaticTextService.addBlock(__id16_, 15, 15)", "StaticTextService.completeBlocks"}},
      {"named fields with both services",
       F,
       {block("textField_4", F, 8, 15, true), block("__id134_", S, 8, 14, true),
        block("__id135_", S, 15, 15, true)},
       {"FieldTextService.checkFonts" + font, "FieldTextService.addBlock(textField_4, 8, 15)",
        "StaticTextService.addBlock(__id134_, 8, 14)",
        "StaticTextService.addBlock(__id135_, 15, 15)", "FieldTextService.completeBlocks",
        "StaticTextService.completeBlocks"}},
      {"check through the field service, registration through the static one",
       F,
       {block("__id0_", S, 1, 1, false)},
       {"FieldTextService.checkFonts" + font, "StaticTextService.addBlock(__id0_, 1, 1)",
        "StaticTextService.completeBlocks"}},
  };
  for (const auto& c : cases) {
    // gtest has already run SetUp once; running it again gives this case a new stage on which the
    // probe is not built yet.
    SetUp();
    declared() = {c.check, c.blocks};
    // With the fonts in the list beforehand the check has no cause to be deferred, whichever test
    // ran first in this process.
    for (const auto& embedded : guide::embeddedFonts()) {
      rt::fonts::FontList::shared().registerFont(embedded, guide::embeddedAssets());
    }
    build();
    EXPECT_EQ(calls, c.expected) << c.name;
    TearDown();
  }
}

TEST_F(RegistrationTest, TheButtonRegistersItsBlockOnceForEachVisibleState) {
  const auto S = TextServiceKind::Static;
  declared() = {S,
                {block("__id139_", S, 1, -1, false), block("__id139_", S, 2, -1, false),
                 block("__id139_", S, 3, -1, false)}};
  auto* button = build("button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "StaticTextService.completeBlocks"), 1);
  const auto& blocks = rt::text::StaticTextService::shared().blocksOf(*button);
  ASSERT_EQ(blocks.size(), 3u);
  for (int state = 1; state <= 3; ++state) {
    EXPECT_EQ(blocks[state - 1].firstFrame, state);
    EXPECT_EQ(blocks[state - 1].lastFrame, -1);
    EXPECT_FALSE(blocks[state - 1].multiFrame);
    EXPECT_TRUE(blocks[state - 1].singleFrame);
    // The three registrations share a name but take turns: a visible state displays one of them,
    // and the hit state below displays none.
    static_cast<rt::Button*>(button)->setState(state);
    EXPECT_EQ(rt::text::displayedBlocks(*button).size(), 1u);
  }
  static_cast<rt::Button*>(button)->setState(rt::Button::kHit);
  EXPECT_TRUE(rt::text::displayedBlocks(*button).empty());
}

// The first construction of a process whose font list is still empty; returns what went other
// than expected, or nothing.
std::string firstConstructionDefers(RegistrationTest& t) {
  // Collected as text instead of through EXPECT, because this runs in a child process of which the
  // parent sees just the exit code and stderr.
  std::string wrong;
  auto expect = [&](bool holds, const char* what) {
    if (!holds) wrong += std::string(what) + "\n";
  };
  const auto S = TextServiceKind::Static;
  declared() = {
      S, {RegistrationTest::block("__id8_", S, 8, 15, true)}, {guide::Font_5, guide::Font_6}};
  auto* first = t.build();
  // The first instance finds no fonts: one subscription at priority 1, and its block is still
  // registered and completed during the same construction.
  expect(first->events().priorities(rt::EventType::FrameConstructed) == std::vector<int>{1},
         "one deferral subscription at priority 1");
  const auto& blocks = rt::text::StaticTextService::shared().blocksOf(*first);
  expect(blocks.size() == 1 && blocks[0].completed, "the block registered and completed");
  // The installer registered both fonts; a later instance needs no deferral.
  auto& fonts = rt::fonts::FontList::shared();
  // Asked before the first tick, so the fonts must have entered the list during construction,
  // ahead of the deferred check.
  expect(fonts.isRegistered(guide::Font_5.className), "Font_5 registered");
  expect(fonts.isRegistered(guide::Font_6.className), "Font_6 registered");
  t.calls.clear();
  t.stage_->tick();
  expect(std::count(t.calls.begin(), t.calls.end(), "StaticTextService.checkFonts(deferred)") == 1,
         "one deferred check on the next tick");
  // Frame 1 holds no probe, so the next build() constructs a new one. `first` and `blocks` belong
  // to the old probe and are not used past this point.
  t.stage_->root()->goToFrameAndHold(1);
  auto* second = t.build();
  expect(second->events().priorities(rt::EventType::FrameConstructed).empty(),
         "no deferral for the second instance");
  return wrong;
}

// The font list belongs to the process and keeps its fonts, so a construction that finds none
// needs a process whose list is still empty: the check runs in a process of its own.
TEST_F(RegistrationTest, FontsNotThereYetDeferTheCheckWithoutHoldingUpRegistration) {
  // The threadsafe style starts the test binary anew for the child, which gives it an empty font
  // list. The fast style only forks, and the child would inherit fonts registered by earlier
  // tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const std::string wrong = firstConstructionDefers(*this);
        std::fputs(wrong.c_str(), stderr);
        std::exit(wrong.empty() ? 0 : 1);
      },
      testing::ExitedWithCode(0), "^$");
}

TEST_F(RegistrationTest, AFailureInTheSecondBlockRestoresTheSettingsAndPassesOn) {
  const auto S = TextServiceKind::Static;
  rt::markup::Settings before;
  // Values unlike the defaults, so that restoring the settings can be told from resetting them.
  before.ignoreWhitespace = true;
  before.prettyIndent = 4;
  rt::markup::Parser::setSettings(before);
  declared() = {S, {block("__id15_", S, 8, 14, true), block("__id16_", S, 15, 15, true)}};
  failOn = "StaticTextService.addBlock(__id16_, 15, 15)";
  // Construct through the registry, as the stage does, to see the failure itself.
  rt::Placement placement;
  placement.instanceName = "probe";
  placement.className = "TextProbe";
  calls.clear();
  try {
    registry_.create(
        rt::ObjectInit{stage_.get(), layout_.find("TextProbe"), stage_->root(), &placement});
    FAIL() << "the failure did not pass on";
  } catch (const std::runtime_error& failure) {
    EXPECT_STREQ(failure.what(), "refused");
  }
  EXPECT_EQ(rt::markup::Parser::settings(), before);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "StaticTextService.completeBlocks"), 0);
  // Index 0 is the font check and index 2 the refused call, so the first block had been added
  // before the failure.
  EXPECT_EQ(calls[1], "StaticTextService.addBlock(__id15_, 8, 14)");
}

TEST_F(RegistrationTest, WhitespaceSurvivesWhateverTheSettingsWereAndTheyComeBackUnchanged) {
  const auto S = TextServiceKind::Static;
  rt::markup::Settings before;
  // Parsing under this setting would drop the lone space of the second block, so registration has
  // to switch it off while it parses and put it back afterwards.
  before.ignoreWhitespace = true;
  before.ignoreProcessingInstructions = false;
  before.prettyPrinting = true;
  rt::markup::Parser::setSettings(before);
  declared() = {
      S, {block("__id66_", S, 8, 14, true, " متن "), block("__id67_", S, 15, 15, true, " ")}};
  auto* probe = build();
  EXPECT_EQ(rt::markup::Parser::settings(), before);
  const auto& blocks = rt::text::StaticTextService::shared().blocksOf(*probe);
  ASSERT_EQ(blocks.size(), 2u);
  // Follows the nesting that markupWith writes; the root is the RichText element itself.
  auto runText = [](const rt::text::BlockRegistration& b) {
    return std::string(b.markup->root().child("TextFlow").child("p").child("span").text().get());
  };
  EXPECT_EQ(runText(blocks[0]), " متن ");
  EXPECT_EQ(runText(blocks[1]), " ");
  auto* text = dynamic_cast<guide::TextClass*>(probe);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->__cacheXMLSettings, before);
  EXPECT_EQ(text->__checkFontName_, "pilgrimguide.text.Font_5");
}

}  // namespace
