/*
 * Compares a recording's content clips with the expected-content tables and gathers messages for
 * the facts that differ. auditCatalogue is the entry: for each clip it looks up the recorded
 * instance and blocks through an AuditView, checks timing and fonts, then hands the moving block
 * and the resting copy to checkBlock, which walks paragraphs and runs through checkParagraph and
 * checkRun. Last, it compares the two copies with each other. The checks share no state but the
 * Messages list they append to, so a mismatch in one block does not keep the next from being
 * checked. Paragraphs and runs are numbered from 1, which leaves 0 in a table row free to mean
 * any.
 */
#include <algorithm>
#include <map>

#include "ContentAudit.h"
#include "ExpectedContent.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

using guide::MarkupParagraph;
using guide::MarkupRun;

// Pairs a markup key with the value wanted for it. Both members are views, so the strings behind
// them must outlive the table; the tables here are built and used up within one call.
struct ExpectedValue {
  std::string_view key;
  std::string_view value;
};

// With wanted 0 this holds for paragraph 1, 2 and so on; with wanted 2 it holds for 2 alone. The
// cast keeps the comparison unsigned on both sides.
bool matches(int wanted, std::size_t actual) {
  return wanted == 0 || static_cast<std::size_t>(wanted) == actual;
}

// The first matching row wins, so a row with 0 for its paragraph or run hides later rows of the
// same clip that cover the same place. Null means that the run should write out no optional keys.
const WrittenOutRun* writtenOutRunAt(std::string_view clip, std::size_t p, std::size_t r) {
  for (const WrittenOutRun& row : writtenOutRuns()) {
    if (row.clip == clip && matches(row.paragraph, p) && matches(row.run, r)) return &row;
  }
  return nullptr;
}

// p and r locate the run by paragraph, while index counts runs from 1 across the whole block and
// total is the block's run count. The first two places therefore differ only when paragraph 1 has
// no runs: the run with index 1 then stands in a later paragraph. A null single, for a clip
// without such a run, gives false.
bool isSingleCharacterRun(const SingleCharacterRun* single, std::size_t p, std::size_t r, int index,
                          int total) {
  if (!single) return false;
  switch (single->place) {
    case RunPlace::FirstOfFirstParagraph:
      return p == 1 && r == 1;
    case RunPlace::First:
      return index == 1;
    case RunPlace::Last:
      return index == total;
  }
  return false;
}

void checkParagraph(const ContentClip& clip, const std::string& where, std::size_t p,
                    const MarkupParagraph& paragraph, Messages& out) {
  // These defaults hold for a paragraph that no table row names. The loops below do not stop at a
  // match, so among several matching rows the last one decides, unlike in writtenOutRunAt.
  std::string_view align = "end", alignLast = "start", tabStop;
  for (const auto& row : contentAlignments()) {
    if (row.clip == clip.className && matches(row.paragraph, p)) {
      align = row.textAlign;
      alignLast = row.textAlignLast;
    }
  }
  for (const auto& row : tabStops()) {
    if (row.clip == clip.className && matches(row.paragraph, p)) tabStop = row.value;
  }
  const ExpectedValue settings[] = {{"textAlign", align},
                                    {"textAlignLast", alignLast},
                                    {"textJustify", "interWord"},
                                    {"tabStops", tabStop}};
  for (const auto& [key, value] : settings) {
    const auto actual = paragraph.setting(key);
    if (actual == value) continue;
    // An empty wanted value means the key must be absent. Equal values were passed over above, so
    // actual holds something here and can be quoted.
    if (value.empty()) {
      report(out, where,
             paragraphPlace(p) + std::string(key) + " is " + quoted(actual) + ", expected none");
    } else {
      report(out, where,
             paragraphPlace(p) + std::string(key) + " is " +
                 (actual.empty() ? std::string("missing") : quoted(actual)) + ", expected " +
                 quoted(value));
    }
  }
}

void checkRun(const ContentClip& clip, bool movingCopy, const std::string& where, std::size_t p,
              std::size_t r, int index, int total, const MarkupRun& run, Messages& out) {
  const DigitRuns* digits = digitRunsOf(clip.className);
  const SingleCharacterRun* single = singleCharacterRunOf(clip.className);
  // Needs both a digit row for the clip and a digit in the text. Digits in a clip without such a
  // row are held to the ordinary font here and reported separately further down.
  const bool digitRun = digits && holdsDigit(run.text);
  std::string_view alpha = alphaOf(clip.className);
  // One clip has a different alpha on its moving copy; its resting copy keeps the value from
  // alphaOf.
  if (movingCopy && movingCopyAlpha().clip == clip.className) alpha = movingCopyAlpha().value;
  // Built anew for each run, because the single-character override below writes into it.
  std::vector<ExpectedValue> expected = {
      {"color", "#ffffff"},
      {"fontFamily", digitRun ? kCompset : kGuideArabic},
      {"fontSize", sizeOf(clip.className)},
      {"fontStyle", "normal"},
      {"fontWeight", "bold"},
      {"kerning", "auto"},
      {"lineHeight", kOrdinaryLineHeight},
      {"textAlpha", alpha},
      {"textRotation", "auto"},
      {"trackingRight", trackingOf(clip.className)},
  };
  // The override replaces values of keys already listed in expected; a key that is not listed
  // there has no effect. Reading single is sound here because isSingleCharacterRun returns false
  // for null.
  if (isSingleCharacterRun(single, p, r, index, total)) {
    for (const auto& [key, value] : single->differing) {
      for (auto& e : expected) {
        if (e.key == key) e.value = value;
      }
    }
    // Decoding first makes size() count characters instead of bytes. The size test must come
    // before text[0], since the run may be empty.
    const auto text = decode(run.text);
    if (text.size() != 1 || text[0] != single->character) {
      report(out, where,
             runPlace(p, r) + "holds " + quoted(run.text) + ", expected the single character " +
                 codePoint(single->character));
    }
  }
  for (const auto& [key, value] : expected) {
    const auto actual = run.value(key);
    if (actual != value) {
      report(out, where,
             runPlace(p, r) + std::string(key) + " is " + quoted(actual) + ", expected " +
                 quoted(value));
    }
  }
  const WrittenOutRun* writtenOut = writtenOutRunAt(clip.className, p, r);
  // The lists are compared as whole vectors, so the order of the entries counts as well as their
  // content. For a run without a table row the wanted list is empty, and any optional key written
  // out is reported.
  const std::vector<std::string> wantWritten =
      writtenOut
          ? std::vector<std::string>{"lineThrough=false", "locale=en_AE", "textDecoration=none"}
          : std::vector<std::string>{};
  const auto written = writtenOptionalKeys(run);
  if (written != wantWritten) {
    report(out, where,
           runPlace(p, r) + "writes out the optional keys " + listOrNone(written) + ", expected " +
               listOrNone(wantWritten));
  }
  // A length of 0 in the table leaves the character count unchecked.
  if (writtenOut && writtenOut->length && characterCount(run.text) != writtenOut->length) {
    report(out, where,
           runPlace(p, r) + "the run that writes out its optional keys holds " +
               std::to_string(characterCount(run.text)) + " characters, expected " +
               std::to_string(writtenOut->length));
  }
  if (holdsDigit(run.text) && !digits) {
    report(out, where, runPlace(p, r) + "holds digits, but the clip has no digit runs");
  }
  if (digitRun) {
    std::string form = run.text;
    // The space is taken off before the digits are judged: "12 " becomes "12" and passes, while
    // "12  " keeps one space and fails below. When the space is missing, form stays as it is, so
    // "12" gives one message and not two.
    if (digits->trailingSpace) {
      if (form.empty() || form.back() != ' ') {
        report(out, where, runPlace(p, r) + "the digit run does not end with a space");
      } else {
        form.pop_back();
      }
    }
    // Accepts ASCII digits only, at most three: "120" passes, "1200" and "1a" do not.
    const bool onlyDigits =
        !form.empty() && form.size() <= 3 &&
        std::all_of(form.begin(), form.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!onlyDigits) {
      report(out, where,
             runPlace(p, r) + "the digit run holds " + quoted(run.text) +
                 ", expected one to three digits" +
                 (digits->trailingSpace ? " and a space" : " alone"));
    }
    // A paragraph of 0 in the table lets digit runs stand in any paragraph.
    if (digits->paragraph && static_cast<std::size_t>(digits->paragraph) != p) {
      report(out, where,
             runPlace(p, r) + "a digit run stands here, expected only in paragraph " +
                 std::to_string(digits->paragraph));
    }
  }
}

void checkBlock(const ContentClip& clip, bool movingCopy, const AuditedBlock& block,
                Messages& out) {
  const std::string where = block.label();
  const auto& paragraphs = block.facts.paragraphs;
  const auto shape = paragraphsAndRunsOf(clip.className);
  const int runs = block.runCount();
  // A wrong shape is reported without returning: the loops below follow the paragraphs and runs
  // actually recorded, so the settings are still checked.
  if (static_cast<int>(paragraphs.size()) != shape.paragraphs || runs != shape.runs) {
    report(out, where,
           "holds " + std::to_string(paragraphs.size()) + " paragraphs and " +
               std::to_string(runs) + " runs, expected " + std::to_string(shape.paragraphs) +
               " and " + std::to_string(shape.runs));
  }
  // index is not reset between paragraphs, because checkRun needs the run's position in the whole
  // block to recognise its first and last run.
  int index = 0, digitRunCount = 0;
  const DigitRuns* digits = digitRunsOf(clip.className);
  for (std::size_t p = 1; p <= paragraphs.size(); ++p) {
    const MarkupParagraph& paragraph = paragraphs[p - 1];
    checkParagraph(clip, where, p, paragraph, out);
    for (std::size_t r = 1; r <= paragraph.runs.size(); ++r) {
      const MarkupRun& run = paragraph.runs[r - 1];
      checkRun(clip, movingCopy, where, p, r, ++index, runs, run, out);
      if (digits && holdsDigit(run.text)) ++digitRunCount;
      // r counts from 1, so r - 2 is the run before this one. Only neighbours in the same
      // paragraph are compared; the first run of a paragraph may repeat the settings that ended
      // the one before.
      if (r > 1 && run.written == paragraph.runs[r - 2].written) {
        report(out, where,
               runPlace(p, r) +
                   "carries the same keys and values as the run before "
                   "it: run boundaries stand only where settings change");
      }
    }
    const bool last = p == paragraphs.size();
    // An empty paragraph is accepted only as the second and last one of a listed clip. In a block
    // of three paragraphs an empty second one is still reported.
    const bool emptyExpected =
        last && p == 2 && contains(emptyLastParagraphClips(), clip.className);
    const bool empty = paragraph.text().empty();
    if (empty && !emptyExpected) report(out, where, paragraphPlace(p) + "the paragraph is empty");
    if (emptyExpected && (!empty || paragraph.runs.size() != 1)) {
      report(out, where, paragraphPlace(p) + "the last paragraph is not one run without text");
    }
  }
  // Catches what the loop cannot: with a single paragraph, p never reaches 2, so emptyExpected
  // stays false and a dropped empty paragraph would otherwise bring no message of this kind.
  if (contains(emptyLastParagraphClips(), clip.className) && paragraphs.size() != 2) {
    report(out, where, "the empty second paragraph is not the block's last");
  }
  if (digits && digitRunCount != digits->digitRuns) {
    report(out, where,
           "holds " + std::to_string(digitRunCount) + " digit runs, expected " +
               std::to_string(digits->digitRuns));
  }
}

void checkTiming(const ContentClip& clip, const RecordedInstance& instance, Messages& out) {
  const std::string cls(clip.className);
  // An empty result marks a static clip, which must have one frame and no hold; the function then
  // returns before hold is read below.
  const auto hold = holdFrameOf(clip.timing);
  if (!hold) {
    if (instance.heldAt) {
      report(out, cls,
             "holds on frame " + std::to_string(instance.heldAt) +
                 ", but a static clip has no frame action");
    }
    if (instance.frameCount != 1) {
      report(out, cls,
             "has " + std::to_string(instance.frameCount) + " frames; a static clip has one frame");
    }
    return;
  }
  // A heldAt of 0 stands for a clip that never holds, which the message spells out.
  if (instance.heldAt != *hold) {
    report(out, cls,
           (instance.heldAt ? "holds on frame " + std::to_string(instance.heldAt)
                            : std::string("never holds")) +
               ", expected to hold on frame " + std::to_string(*hold));
  }
  // Playing past the hold frame is a fault of its own: with a hold on frame 15, a highest frame of
  // 16 is reported even if heldAt is right.
  if (instance.highestFrame > *hold) {
    report(out, cls,
           "shows frame " + std::to_string(instance.highestFrame) + ", after its hold frame " +
               std::to_string(*hold));
  }
}

void checkFonts(const ContentClip& clip, const RecordedInstance& instance,
                const std::vector<const AuditedBlock*>& blocks, Messages& out) {
  const bool font6 = digitRunsOf(clip.className) != nullptr;
  // The order matters, since the vectors are compared element by element: kFont5 comes first, and
  // kFont6 follows for clips with digit runs. A font registered twice also fails.
  std::vector<std::string> want{std::string(kFont5)};
  if (font6) want.emplace_back(kFont6);
  if (instance.installedFonts != want) {
    report(out, clip.className,
           "its font installer registers " + listOrNone(instance.installedFonts) + ", expected " +
               listOrNone(want));
  }
  for (const auto* block : blocks) {
    for (const auto* run : block->runs()) {
      if (run->value("fontFamily") == kCompset && !font6) {
        report(out, block->label(), "uses \"B Compset\" in a clip that does not register Font_6");
        // One message per clip is enough here, so the first offending run ends the search.
        return;
      }
    }
  }
}

void checkCopies(const ContentClip& clip, const AuditedBlock& moving, const AuditedBlock& resting,
                 Messages& out) {
  const std::string where = std::string(clip.className) + " / " + std::string(clip.restingBlock);
  const RecordedBlock& a = *moving.record;
  const RecordedBlock& b = *resting.record;
  // Only width and height take part; the remaining values of the boxes may differ between the
  // copies.
  if (a.box.width != b.box.width || a.box.height != b.box.height) {
    report(out, where, "the resting copy's box differs from the moving copy's");
  }
  if (a.multiFrame != b.multiFrame || a.singleFrame != b.singleFrame) {
    report(out, where, "the resting copy's flags differ from the moving copy's");
  }
  // This clip's copies differ in alpha by design, so their markup strings cannot be equal. They
  // are compared as parsed facts with textAlpha left out; for other clips the strings must match
  // exactly.
  if (movingCopyAlpha().clip == clip.className) {
    if (!sameMarkup(moving.facts, resting.facts, "textAlpha")) {
      report(out, where, "the copies differ in more than textAlpha");
    }
  } else if (a.markup != b.markup) {
    report(out, where, "the resting copy's markup is not identical to the moving copy's");
  }
}

}  // namespace

Messages auditCatalogue(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const ContentClip& clip : contentClips()) {
    const RecordedInstance* instance = view.instanceOf(clip.className);
    const auto registered = view.blocksOf(clip.className);
    // A clip without an instance or blocks gets this one message, and the checks below, which need
    // both, are skipped.
    if (!instance || registered.empty()) {
      report(out, clip.className, "no registration of the clip was recorded");
      continue;
    }
    checkTiming(clip, *instance, out);
    checkFonts(clip, *instance, registered, out);
    const AuditedBlock* moving = view.find(clip.className, clip.block);
    // Clips without a resting copy have an empty restingBlock. A null pointer here or in moving
    // skips that block's checks and the comparison of the copies.
    const AuditedBlock* resting =
        clip.restingBlock.empty() ? nullptr : view.find(clip.className, clip.restingBlock);
    if (moving) checkBlock(clip, true, *moving, out);
    if (resting) checkBlock(clip, false, *resting, out);
    if (moving && resting) checkCopies(clip, *moving, *resting, out);
  }
  return out;
}

}  // namespace audit
