#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ContentAudit.h"
#include "FitAudit.h"
#include "GuideRecorder.h"
#include "GuideTexts.h"
#include "embedded/GuideAssets.h"
#include "fixtures/OrdinaryMarkup.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/text/engine/LayoutEngine.h"
#include "text/EmbeddedFonts.h"

namespace audit {
namespace {

// The guide is recorded once for all tests; recording shows all 131 screens.
const Recording& guideRecording() {
  // Built at the first call and const from then on, so the tests do not depend on their order. A
  // test that needs to change something has to copy it first.
  static const Recording recording = recordGuide(classesToCover());
  return recording;
}

// Puts the whole list into one failure text, so a single run shows what has to be corrected. The
// assertion macros evaluate it only when they fail.
std::string listed(const Messages& messages) {
  std::string text = std::to_string(messages.size()) + " facts fail:";
  for (const auto& message : messages) text += "\n  " + message;
  return text;
}

// Every audit of the recorded guide, each a rule over every block it looks at.
struct Audit {
  const char* name;
  Messages (*run)(const Recording&);
};

void PrintTo(const Audit& audit, std::ostream* out) { *out << audit.name; }

class EveryAudit : public ::testing::TestWithParam<Audit> {};

TEST_P(EveryAudit, FindsNoFault) {
  const auto messages = GetParam().run(guideRecording());
  EXPECT_TRUE(messages.empty()) << listed(messages);
}

INSTANTIATE_TEST_SUITE_P(
    ContentAudit, EveryAudit,
    ::testing::Values(Audit{"EveryBlockFitsItsBox", auditFit},
                      Audit{"NoBodyParagraphEndsWithALoneWord", auditLastLines},
                      Audit{"TextsFollowPersianSpellingAndPunctuation", auditOrthography},
                      Audit{"EveryLineSetAgainstTheRightEdgeEndsThere", auditRightEdges},
                      Audit{"EachContentClipAndAboutClipIsPlacedAtLeastOnce", auditPlacement},
                      Audit{"RegistrationsFollowTheirSource", auditRegistration},
                      Audit{"EveryContentClipKeepsTheHouseType", auditCatalogue},
                      Audit{"TheAboutSectionsBlocksHaveTheirFormat", auditAbout},
                      Audit{"EveryBlockHasItsSourcesBox", auditBoxes},
                      Audit{"MarkupLinesAndCharactersAreThoseInUse", auditCharacters}),
    [](const auto& audit) { return std::string(audit.param.name); });

// ---- The audit catches a broken fact ----------------------------------------------------------

// An ordinary block at `size` and `tracking`, one run per paragraph, for when the recording
// lacks the block to break.
std::string ordinaryMarkup(std::string_view size, std::string_view tracking,
                           const std::vector<std::string>& paragraphs) {
  // The inner call sets the font size on the ordinary run, and the outer one sets the tracking on
  // that result. An empty string in paragraphs yields a paragraph whose run has no text, as the
  // clips with an empty last paragraph require.
  const std::string run = fixtures::withKey(
      fixtures::withKey(fixtures::kOrdinaryRun, "fontSize", size), "trackingRight", tracking);
  std::string flow;
  for (const auto& text : paragraphs) flow += fixtures::paragraph(fixtures::span(text, run));
  return fixtures::document(flow);
}

std::string withTrackingOfFirstRun(const std::string& markup) {
  // Replaces the first trackingRight whatever its value, and leaves later runs alone. The new
  // value must differ from the clip's expected tracking, or nothing would be broken.
  return std::regex_replace(markup, std::regex(R"(trackingRight="[^"]*")"),
                            R"(trackingRight="-9.00%")", std::regex_constants::format_first_only);
}

// `markup` with an empty paragraph before its first, in the first paragraph's settings.
std::string withEmptyFirstParagraph(const std::string& markup) {
  const auto paragraph = markup.find("<p ");
  const auto span = markup.find("<span ", paragraph);
  const auto spanEnd = markup.find('>', span);
  if (paragraph == std::string::npos || span == std::string::npos) return markup;
  const std::string empty = markup.substr(paragraph, spanEnd + 1 - paragraph) + "</span></p>";
  return markup.substr(0, paragraph) + empty + markup.substr(paragraph);
}

std::string withSizeOfFirstRun(const std::string& markup) {
  return std::regex_replace(markup, std::regex(R"(fontSize="[^"]*")"), R"(fontSize="30")",
                            std::regex_constants::format_first_only);
}

std::string withWordsInTheDigitFont(const std::string& markup) {
  return std::regex_replace(markup, std::regex(R"(fontFamily="Guide Arabic")"),
                            R"(fontFamily="B Compset")", std::regex_constants::format_first_only);
}

std::string withLatinLetterInFirstRun(const std::string& markup) {
  const auto span = markup.find("<span ");
  // A failed first search passes its npos on, so one test below covers both. The letter goes
  // directly behind the end of the opening tag, where the run's text begins.
  const auto text = span == std::string::npos ? span : markup.find('>', span);
  if (text == std::string::npos) return markup;
  return markup.substr(0, text + 1) + "x" + markup.substr(text + 1);
}

// `markup` with the first `from` replaced by `to`.
std::string replaced(const std::string& markup, std::string_view from, std::string_view to) {
  // Without a match the copy is returned unchanged. The breaking test then finds no new message
  // and fails, so a pattern that no longer occurs in the text does not go unnoticed.
  std::string result = markup;
  const auto at = result.find(from);
  if (at != std::string::npos) result.replace(at, from.size(), to);
  return result;
}

std::string withoutRightToLeftMarks(const std::string& markup) {
  // Removes all the marks, whereas the helpers built on replaced() change one place.
  return std::regex_replace(markup, std::regex("\u200F"), "");
}

std::string withArabicYeh(const std::string& markup) {
  // Swaps the first Persian yeh for the Arabic letter, a different code point.
  return replaced(markup, "\u06CC", "\u064A");
}

std::string withCompoundApart(const std::string& markup) {
  // Turns the non-joiner inside the compound into a space; the first part of the word stays as it
  // was.
  return replaced(markup, "\u0686\u0631\u0627\u063A\u200C", "\u0686\u0631\u0627\u063A ");
}

std::string withPluralApart(const std::string& markup) {
  // The pattern begins with the non-joiner, so only a plural ending attached by one is matched,
  // not the same two letters inside a word.
  return replaced(markup, "\u200C\u0647\u0627", " \u0647\u0627");
}

std::string withPrefixApart(const std::string& markup) {
  // Separates the prefix from its verb with a space. withPrefixGlued starts from the same pattern
  // but drops the non-joiner, so the two cover both wrong spellings.
  return replaced(markup, "\u0645\u06CC\u200C", "\u0645\u06CC ");
}

std::string withPrefixGlued(const std::string& markup) {
  return replaced(markup, "\u0645\u06CC\u200C", "\u0645\u06CC");
}

std::string withMarkInsteadOfStop(const std::string& markup) {
  // The pattern includes the letter before the stop and the space after it, so the mark ends up
  // directly behind a letter, in the middle of the paragraph.
  return replaced(markup, "\u062F. ", "\u062F\u200F ");
}

std::string withQuotationOpeningBare(const std::string& markup) {
  // Drops the right-to-left mark before the first opening guillemet and keeps the guillemet.
  return replaced(markup, "\u200F\u00AB", "\u00AB");
}

std::string withSpaceBeforeComma(const std::string& markup) {
  // Moves the space from behind the comma to in front of it, which breaks two rules at once; the
  // table below looks for the message about the space before.
  return replaced(markup, "\u060C ", " \u060C");
}

std::string withGuillemetApart(const std::string& markup) {
  return replaced(markup, "\u00AB", "\u00AB ");
}

std::string withCommaBeforeAnd(const std::string& markup) {
  // The spaces on both sides of the pattern make sure that the conjunction is matched as a word
  // and not as a letter within one.
  return replaced(markup, " \u0648 ", "\u060C \u0648 ");
}

std::string withLatinDigitsInTheNotice(const std::string& markup) {
  // Writes the number with ASCII digits. In the notice they stand outside an address, so
  // checkCharacters names U+0033 for the 3.
  return replaced(markup, "\u06F3\u06F0\u06F0\u06F0", "3000");
}

std::string withStrayNonJoiner(const std::string& markup) {
  // Moves the non-joiner one letter on, from behind teh to behind waw. Waw does not join the next
  // letter, so the mark still stands between two letters but has nothing to break.
  return replaced(markup, "\u0634\u0633\u062A\u200C\u0648", "\u0634\u0633\u062A\u0648\u200C");
}

// One row of the breaking test: which block to take, how to break it, which audit should notice
// and what its message must contain.
struct Breakage {
  const char* what;
  std::string_view clip;
  std::string_view block;
  std::string (*breakIt)(const std::string&);
  Messages (*audit)(const Recording&);
  const char* fact;  // the message that names clip and block names this too
  // Markup used in place of the block when the recording has none. It must contain whatever
  // breakIt looks for.
  std::string conforming;
};

// A copy of `recording` whose block of `breakage` holds the breakage's conforming text, so that
// the breakage never depends on the wording of the guide's own texts.
Recording withBlock(const Recording& recording, const Breakage& breakage) {
  Recording copy = recording;
  for (auto& block : copy.blocks) {
    if (block.containerClass == breakage.clip && block.name == breakage.block) {
      block.markup = block.dataLine = breakage.conforming;
      return copy;
    }
  }
  RecordedInstance instance;
  instance.className = breakage.clip;
  instance.placed = true;
  copy.instances.push_back(instance);
  RecordedBlock block;
  block.instance = copy.instances.size() - 1;
  block.containerClass = breakage.clip;
  block.service = kStaticService;
  block.name = breakage.block;
  block.firstFrame = 8;
  block.lastFrame = 15;
  block.box = {0, 0, 764.15, 118};
  block.multiFrame = true;
  block.completed = true;
  block.markup = block.dataLine = breakage.conforming;
  copy.blocks.push_back(block);
  return copy;
}

TEST(ContentAudit, ABrokenFactFailsWithAMessageNamingClipBlockAndFact) {
  const std::string text(40, 'a');
  const std::string persian = "متن راهنما";
  const std::vector<Breakage> breakages = {
      {"tracking of a run changed", "mvihehh1copy143_94", "__id13_", withTrackingOfFirstRun,
       auditCatalogue, "trackingRight", ordinaryMarkup("39", "-3.50%", {persian})},
      {"an empty paragraph before the text", "mvihehh1copy204_78", "__id8_",
       withEmptyFirstParagraph, auditCatalogue, "the paragraph is empty",
       ordinaryMarkup("45", "-3.00%", {persian, ""})},
      {"a size too small to read", "mvihehh1copy143_94", "__id13_", withSizeOfFirstRun,
       auditCatalogue, "fontSize", ordinaryMarkup("39", "-3.50%", {persian})},
      {"words in the digit font", "mvihehh1copy143_94", "__id13_", withWordsInTheDigitFont,
       auditCatalogue, "fontFamily", ordinaryMarkup("39", "-3.50%", {persian})},
      {"a Latin letter in a content text", "mvihehh1copy143_94", "__id13_",
       withLatinLetterInFirstRun, auditCharacters, "U+0078",
       ordinaryMarkup("39", "-3.50%", {persian})},
      {"Latin digits outside an address", "mvidar_305", "__id134_", withLatinDigitsInTheNotice,
       auditCharacters, "U+0033", ordinaryMarkup("25", "-3.00%", {"سامانهٔ پیامکی: ۳۰۰۰"})},
      {"a non-joiner after a letter that joins nothing after it", "mvihehh1copy48_165", "__id55_",
       withStrayNonJoiner, auditCharacters, "joins no letter after it",
       ordinaryMarkup("45", "-3.00%", {"هنگام شست\u200Cوشو.\u200F"})},
      {"a sentence ends without its right-to-left mark", "mvihehh1copy143_94", "__id13_",
       withoutRightToLeftMarks, auditOrthography, "paragraph 1: ends with",
       ordinaryMarkup("39", "-3.50%", {persian + ".\u200F"})},
      {"a right-to-left mark where a full stop was", "mvihehh1copy143_94", "__id13_",
       withMarkInsteadOfStop, auditOrthography, "follows no punctuation",
       ordinaryMarkup("39", "-3.50%", {"بپوشانید. کلاه.\u200F"})},
      {"a quotation opening a paragraph without its mark", "mvihehh1copy44_186", "__id70_",
       withQuotationOpeningBare, auditOrthography, "opens with a guillemet",
       ordinaryMarkup("45", "-3.00%", {"\u200F\u00AB" + persian + "\u00BB\u200F"})},
      {"a comma set apart from its word and glued to the next", "mvihehh1copy143_94", "__id13_",
       withSpaceBeforeComma, auditOrthography, "a space stands before",
       ordinaryMarkup("39", "-3.50%", {"کلاه\u060C عینک.\u200F"})},
      {"a guillemet apart from its quotation", "mvihehh1copy89_117", "__id26_", withGuillemetApart,
       auditOrthography, "a guillemet stands apart",
       ordinaryMarkup("44", "-3.00%", {"بخوانید: \u00AB\u064A\u0627\u00BB\u200F"})},
      {"a comma before «و»", "mvihehh1copy143_94", "__id13_", withCommaBeforeAnd, auditOrthography,
       "a comma stands before the conjunction",
       ordinaryMarkup("39", "-3.50%", {"کلاه و عینک.\u200F"})},
      {"an Arabic yeh in Persian prose", "mvihehh1copy143_94", "__id13_", withArabicYeh,
       auditOrthography, "U+064A",
       ordinaryMarkup("39", "-3.50%", {"عینک آفتابی را فراموش نکنید.\u200F"})},
      {"a compound written apart", "mvihehh1copy148_111", "__id21_", withCompoundApart,
       auditOrthography, "without its non-joiner",
       ordinaryMarkup("45", "-3.00%", {"چراغ\u200Cقوه همراه داشته باشید.\u200F"})},
      {"a plural written apart", "mvihehh1copy143_94", "__id13_", withPluralApart, auditOrthography,
       "the plural", ordinaryMarkup("39", "-3.50%", {"ساعت\u200Cهای گرم.\u200F"})},
      {"a verbal prefix written apart", "mvihehh1copy138_82", "__id9_", withPrefixApart,
       auditOrthography, "the verbal prefix",
       ordinaryMarkup("44", "-4.00%", {"پا را آزار می\u200Cدهد.\u200F"})},
      {"a verbal prefix glued to its verb", "mvihehh1copy138_82", "__id9_", withPrefixGlued,
       auditOrthography, "joins the verbal prefix",
       ordinaryMarkup("44", "-4.00%", {"پا را آزار می\u200Cدهد.\u200F"})},
  };
  for (const Breakage& breakage : breakages) {
    SCOPED_TRACE(breakage.what);
    const Recording sound = withBlock(guideRecording(), breakage);
    Recording broken = sound;
    for (auto& block : broken.blocks) {
      if (block.containerClass != breakage.clip || block.name != breakage.block) continue;
      block.markup = breakage.breakIt(block.markup);
      block.dataLine = breakage.breakIt(block.dataLine);
    }
    const Messages before = breakage.audit(sound);
    const Messages after = breakage.audit(broken);
    const std::string label = std::string(breakage.clip) + " / " + std::string(breakage.block);
    const bool named = std::any_of(after.begin(), after.end(), [&](const std::string& m) {
      return std::find(before.begin(), before.end(), m) == before.end() &&
             m.starts_with(label + ": ") && m.find(breakage.fact) != std::string::npos;
    });
    EXPECT_TRUE(named) << "no new message names " << label << " and " << breakage.fact << "\n"
                       << listed(after);
  }
}

// The texts are ours to edit: a longer or shorter text with the same runs and settings breaks no
// fact, while a box that moves is named with its clip and block.
// A paragraph whose last word cannot stay on the line before: the words before it, joined by
// no-break spaces, fill a box made just wide enough for them. In a wide box it is one line.
TEST(ContentAudit, ALoneLastWordIsNamedWithItsClipAndBlock) {
  // This test does not call guideRecording(), so it registers the embedded fonts itself before any
  // text is measured.
  for (const auto& font : guide::embeddedFonts()) {
    rt::fonts::FontList::shared().registerFont(font, guide::embeddedAssets());
  }
  const std::string joined = "زائران\u00A0گرامی\u00A0در\u00A0راه\u00A0حرم";
  const auto words = rt::markup::Document::parse(ordinaryMarkup("45", "-3.00%", {joined}));
  // Lays out the joined words in a box wide enough for one line and takes that line's width. The
  // 12 added units give a little slack; they must stay below the width of the word appended next,
  // or it would fit on the first line and no message would come.
  const double width = rt::text::layOut(*words, 2000, 200).lines().front().logical.width + 12;
  RecordedBlock block;
  block.containerClass = "mvihehh1copy143_94";
  block.name = "__id13_";
  block.markup = ordinaryMarkup("45", "-3.00%", {joined + " هستند.\u200F"});
  Recording recording;
  block.box = {0, 0, width, 200};
  recording.blocks = {block};
  const auto messages = auditLastLines(recording);
  // Asserts instead of expecting, since messages[0] is read next and must exist.
  ASSERT_EQ(messages.size(), 1u) << listed(messages);
  EXPECT_TRUE(messages[0].starts_with("mvihehh1copy143_94 / __id13_: paragraph 1 leaves"))
      << messages[0];
  recording.blocks.front().box.width = 2000;
  EXPECT_TRUE(auditLastLines(recording).empty()) << listed(auditLastLines(recording));
}

TEST(ContentAudit, EditedTextsPassAndAMovedBoxFails) {
  Recording edited = guideRecording();
  // Must keep to the characters auditCharacters accepts and hold no ASCII digit, or the edit
  // itself would be reported.
  const std::string longer = "متن راهنما را ویرایشگر دوباره نوشته است. ";
  for (auto& block : edited.blocks) {
    if (block.containerClass != "mvihehh1copy143_94" && block.containerClass != "mvimatn6_74") {
      continue;
    }
    // The search for the tag's end starts at the first span, because a paragraph tag before it can
    // end the same way; adding 2 steps over the quote and the bracket. The markup must contain
    // such a span, as the result is not tested for npos.
    const auto text = block.markup.find("\">", block.markup.find("<span ")) + 2;
    // All blocks of the two classes get the same insertion, so a moving copy and its resting copy
    // remain identical for checkCopies.
    block.markup.insert(text, longer);
    // The data line follows the edit; otherwise auditCharacters would report that tree and line
    // differ.
    block.dataLine = block.markup;
  }
  // These audits look at format, characters, boxes and registration, which a longer text must not
  // disturb. Those for fit, last lines and spelling are not in the list, since they depend on the
  // wording.
  for (auto audit : {auditCatalogue, auditCharacters, auditBoxes, auditAbout, auditRegistration}) {
    const auto messages = audit(edited);
    EXPECT_TRUE(messages.empty()) << listed(messages);
  }
  Recording moved = guideRecording();
  for (auto& block : moved.blocks) {
    // Selects by block name alone. The single message asserted below relies on exactly one
    // recorded block bearing this name.
    if (block.name == "__id13_") block.box.height += 10;
  }
  const auto messages = auditBoxes(moved);
  ASSERT_EQ(messages.size(), 1u) << listed(messages);
  EXPECT_TRUE(messages[0].starts_with("mvihehh1copy143_94 / __id13_: the box is")) << messages[0];
}

}  // namespace
}  // namespace audit
