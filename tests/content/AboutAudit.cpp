#include <algorithm>
#include <cmath>

#include "ContentAudit.h"
#include "GuideTexts.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

using guide::MarkupRun;

// The about section's type, as a reader sees it: the house's face, bold, upright and opaque; the
// two addresses underlined as links are.
void checkTypeSettings(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  const bool link = block.record->name == kLinkField || block.record->name == kAddressField;
  const auto& paragraphs = block.facts.paragraphs;
  for (std::size_t p = 1; p <= paragraphs.size(); ++p) {
    const auto& paragraph = paragraphs[p - 1];
    if (!paragraph.setting("tabStops").empty()) {
      report(out, where, paragraphPlace(p) + "tabStops is written, expected none");
    }
    for (std::size_t k = 1; k <= paragraph.runs.size(); ++k) {
      const MarkupRun& run = paragraph.runs[k - 1];
      const std::pair<std::string_view, std::string_view> values[] = {
          {"fontFamily", kGuideArabic}, {"fontWeight", "bold"}, {"fontStyle", "normal"},
          {"textAlpha", "1"},           {"kerning", "auto"},    {"textRotation", "auto"},
      };
      for (const auto& [key, value] : values) {
        if (run.value(key) != value) {
          report(out, where,
                 runPlace(p, k) + std::string(key) + " is " + quoted(run.value(key)) +
                     ", expected " + quoted(value));
        }
      }
      const bool underlined = run.value("textDecoration") == "underline";
      if (underlined != link) {
        report(out, where,
               runPlace(p, k) + (link ? "the address is not underlined as a link is"
                                      : "underlined, but it is no link"));
      }
    }
  }
}

// Checks the two copies of the notice: first the background and optional keys of each copy, then
// how paragraphs 2 and 3 are built, and last one copy against the other.
void checkNotice(const AuditedBlock& moving, const AuditedBlock& resting, Messages& out) {
  const auto& mp = moving.facts.paragraphs;
  const auto& rp = resting.facts.paragraphs;
  for (const AuditedBlock* copy : {&moving, &resting}) {
    const auto& paragraphs = copy->facts.paragraphs;
    // Bounded by the real paragraph count as well as by 3, so a copy with fewer paragraphs can
    // still be checked.
    for (std::size_t p = 1; p <= paragraphs.size() && p <= 3; ++p) {
      for (std::size_t k = 1; k <= paragraphs[p - 1].runs.size(); ++k) {
        const MarkupRun& run = paragraphs[p - 1].runs[k - 1];
        // Only the first paragraph carries the highlight colour; the second and third must write
        // "transparent".
        const std::string_view background = p == 1 ? kHighlight : "transparent";
        // The key must be written out in the run as well as have the right value, hence the
        // question to writes() next to value().
        if (!run.writes("backgroundColor") || run.value("backgroundColor") != background ||
            !run.writes("backgroundAlpha") || run.value("backgroundAlpha") != "1") {
          report(out, copy->label(),
                 runPlace(p, k) + "writes backgroundColor " + quoted(run.value("backgroundColor")) +
                     " and " + "backgroundAlpha " + quoted(run.value("backgroundAlpha")) +
                     ", expected " + quoted(background) + " and \"1\"");
        }
        std::vector<std::string> want = {"backgroundAlpha=1",
                                         "backgroundColor=" + std::string(background)};
        // Each run of the moving copy writes five optional keys, but in the resting copy only
        // paragraph 2 run 1 does. The label in paragraph 2 run 2 of the resting copy, for example,
        // must write just the two background keys.
        const bool allFive = copy == &moving || (p == 2 && k == 1);
        if (allFive) {
          want = {"backgroundAlpha=1", "backgroundColor=" + std::string(background),
                  "lineThrough=false", "locale=en_AE", "textDecoration=none"};
        }
        if (writtenOptionalKeys(run) != want) {
          report(out, copy->label(),
                 runPlace(p, k) + "writes out the optional keys " +
                     listOrNone(writtenOptionalKeys(run)) + ", expected " + listOrNone(want));
        }
      }
    }
  }
  // The count is tested first because paragraph 2 is reached by index; the count itself is
  // compared with the facts in checkTypeSettings.
  if (mp.size() == 3 && mp[1].runs.size() != 1) {
    report(out, moving.label(),
           "paragraph 2: the moving copy holds it in " + std::to_string(mp[1].runs.size()) +
               " runs, expected one");
  }
  if (rp.size() == 3) {
    // Paragraph 2: the address, a space and a colon in one run, then the label in its own.
    const auto& second = rp[1];
    if (second.runs.size() != 2) {
      report(out, resting.label(),
             "paragraph 2: the resting copy holds it in " + std::to_string(second.runs.size()) +
                 " runs, expected the address with its colon, then the label");
    } else {
      const std::string& address = second.runs[0].text;
      // The only space must be the one before the colon. In a text of 10 characters it has to be
      // found at index 8. The ends_with test comes first, so size() - 2 can't wrap around.
      if (!address.ends_with(" :") || address.find('@') == std::string::npos ||
          address.find(' ') != address.size() - 2) {
        report(out, resting.label(),
               "paragraph 2 run 1: expected the e-mail address followed by a space and a colon, "
               "found " +
                   quoted(address));
      }
      if (second.runs[1].text.empty()) {
        report(out, resting.label(),
               "paragraph 2 run 2: the label that names the address is empty");
      }
    }
    // Paragraph 3: a label, a colon and the service's eight-digit number, in this order.
    const auto third = decode(rp[2].text());
    std::u32string digits;
    for (char32_t c : third) {
      // Takes the digits U+06F0 to U+06F9 along with those that isDigit accepts, so that a number
      // in either form is counted.
      if (isDigit(c) || (c >= U'\u06F0' && c <= U'\u06F9')) digits += c;
    }
    const auto colon = third.find(U':');
    // The order of the tests matters: digits.back() is reached only once eight digits are known to
    // be there.
    const bool numberLast = colon != std::u32string::npos && digits.size() == 8 &&
                            third.find_last_of(digits.back()) > colon;
    // Tests the first digit as numberLast tests the last. In "ab: 12345678" the colon is at 2 and
    // the digits run from 4 to 11, which passes; a digit in the label would come before the colon
    // and be reported.
    if (!numberLast || third.find_first_of(digits) < colon) {
      report(out, resting.label(),
             "paragraph 3: expected a label, a colon and an eight-digit number, in this order");
    }
  }
  // The copies are compared paragraph by paragraph, which needs equal counts; otherwise the
  // function ends here, before the boxes are compared.
  if (mp.size() != rp.size()) return;
  for (std::size_t p = 0; p < mp.size(); ++p) {
    if (mp[p].text() != rp[p].text()) {
      report(out, resting.label(), paragraphPlace(p + 1) + "the copies' texts differ");
    }
    if (mp[p].settings != rp[p].settings) {
      report(out, resting.label(), paragraphPlace(p + 1) + "the copies' paragraph settings differ");
    }
    // Compared by character and not by run, since the same text is split differently: paragraph 2
    // is one run in the moving copy and two in the resting one.
    if (lookPerCharacter(mp[p]) != lookPerCharacter(rp[p])) {
      report(out, resting.label(), paragraphPlace(p + 1) + "the copies do not look alike");
    }
  }
  if (moving.record->box.width != resting.record->box.width ||
      moving.record->box.height != resting.record->box.height) {
    report(out, resting.label(), "the copies' boxes differ");
  }
}

// Accepts a reserved domain itself, a name below it, or a mailbox at it. The full stop or at sign
// in front is part of the test, so a longer name that merely ends in the same letters is refused.
bool atReservedDomain(std::string_view address) {
  for (std::string_view domain : {"example.org", "example.com", "example.net"}) {
    if (address == domain || address.ends_with("." + std::string(domain)) ||
        address.ends_with("@" + std::string(domain))) {
      return true;
    }
  }
  return false;
}

// Checks the characters and the domain of the link and mail fields, and the domain of the address
// in the resting notice. A block that isn't found is passed over here.
void checkAddresses(const AuditView& view, Messages& out) {
  if (const auto* link = view.find("mvidar_305", kLinkField)) {
    // A block without paragraphs gives an empty text. That passes the character test, which has
    // nothing to refuse, but fails the domain test and so is still reported.
    const std::string text = link->facts.paragraphs.empty() ? "" : link->facts.paragraphs[0].text();
    const auto chars = decode(text);
    if (!std::all_of(chars.begin(), chars.end(),
                     [](char32_t c) { return isLatinLetter(c) || c == U'.'; })) {
      report(out, link->label(),
             "the address holds characters other than Latin letters and "
             "full stops");
    }
    if (!atReservedDomain(text)) {
      report(out, link->label(),
             "the address " + quoted(text) + " is not at a reserved example domain");
    }
  }
  if (const auto* mail = view.find("zekfgh_310", kAddressField)) {
    const std::string text = mail->facts.paragraphs.empty() ? "" : mail->facts.paragraphs[0].text();
    const auto chars = decode(text);
    // The character test alone would let through no at sign or several, so they are counted
    // separately.
    if (!std::all_of(
            chars.begin(), chars.end(),
            [](char32_t c) { return isLatinLetter(c) || isDigit(c) || c == U'@' || c == U'.'; }) ||
        std::count(chars.begin(), chars.end(), U'@') != 1) {
      report(out, mail->label(),
             "the address is not Latin letters, digits, one at sign and "
             "full stops");
    }
    if (!atReservedDomain(text)) {
      report(out, mail->label(),
             "the address " + quoted(text) + " is not at a reserved example domain");
    }
  }
  if (const auto* notice = view.find("mvidar_305", kNoticeRestingCopy)) {
    if (notice->facts.paragraphs.size() >= 2) {
      std::string line = notice->facts.paragraphs[1].text();
      // Takes the text up to the first space, which cuts off the space and colon that follow the
      // address in this copy; without a space the whole line is taken.
      const std::string address = line.substr(0, line.find(' '));
      if (!atReservedDomain(address)) {
        report(
            out, notice->label(),
            "paragraph 2: the address " + quoted(address) + " is not at a reserved example domain");
      }
    }
  }
}

}  // namespace

Messages auditAbout(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const auto& block : guide::builtAboutTexts().blocks) {
    const auto* registered = [&]() -> const AuditedBlock* {
      for (const auto& facts : textClasses()) {
        if (facts.isContentClip) continue;
        if (const auto* found = view.find(facts.className, block.name)) return found;
      }
      return nullptr;
    }();
    if (!registered) {
      report(out, block.name, "no registration of the about section's block was recorded");
      continue;
    }
    checkTypeSettings(*registered, out);
  }
  // The Button's three registrations carry one box and one document.
  const auto button = view.blocksOf("Symbol1jhgf_311");
  for (const auto* state : button) {
    if (state->record->markup != button.front()->record->markup ||
        state->record->box.width != button.front()->record->box.width ||
        state->record->box.height != button.front()->record->box.height) {
      report(out, state->label(), "the state registrations differ in box or markup");
      break;
    }
  }
  const auto* moving = view.find("mvidar_305", kNoticeMovingCopy);
  const auto* resting = view.find("mvidar_305", kNoticeRestingCopy);
  if (moving && resting) checkNotice(*moving, *resting, out);
  if (const auto* intro = view.find("mvimatninterdar_308", kIntroduction)) {
    const auto& paragraphs = intro->facts.paragraphs;
    if (paragraphs.size() != 2 || paragraphs[0].text().empty() || paragraphs[1].runs.size() != 1 ||
        !paragraphs[1].text().empty()) {
      report(out, intro->label(),
             "expected one paragraph of text, then an empty second paragraph of one run without "
             "text");
    }
  }
  if (const auto* caption = view.find("Symbol1_309", kCaptionBlock)) {
    const std::string text =
        caption->facts.paragraphs.empty() ? "" : caption->facts.paragraphs[0].text();
    if (!text.starts_with(":") || text.size() < 2) {
      report(out, caption->label(),
             "the caption is " + quoted(text) + ", expected a name stored with the colon first");
    }
  }
  checkAddresses(view, out);
  // Timing and fonts of the about section's classes.
  for (const auto& facts : textClasses()) {
    if (facts.isContentClip) continue;
    const auto* instance = view.instanceOf(facts.className);
    if (!instance || !instance->failure.empty()) continue;
    const std::string cls(facts.className);
    if (instance->installedFonts != std::vector<std::string>{std::string(kFont5)}) {
      report(out, cls,
             "its font installer registers " + listOrNone(instance->installedFonts) +
                 ", expected " + std::string(kFont5) + " alone");
    }
    if (instance->isButton) continue;
    if (facts.holdFrame && instance->heldAt != *facts.holdFrame) {
      report(out, cls,
             (instance->heldAt ? "holds on frame " + std::to_string(instance->heldAt)
                               : std::string("never holds")) +
                 ", expected to hold on frame " + std::to_string(*facts.holdFrame));
    }
    if (!facts.holdFrame && instance->heldAt) {
      report(out, cls, "holds on frame " + std::to_string(instance->heldAt) + ", expected no hold");
    }
    if (facts.frameCount && instance->frameCount != facts.frameCount) {
      report(out, cls,
             "has " + std::to_string(instance->frameCount) + " frames, expected " +
                 std::to_string(facts.frameCount));
    }
  }
  return out;
}

}  // namespace audit
