#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "BodyText.h"
#include "ContentAudit.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

constexpr char32_t kRightToLeftMark = U'\u200F';
constexpr char32_t kNonJoiner = U'\u200C';
constexpr char32_t kOpeningGuillemet = U'\u00AB';

// Compounds that Persian spelling writes with a non-joiner between their parts.
constexpr std::array<std::u32string_view, 12> kCompounds{
    U"راه\u200Cپیمایی", U"شبانه\u200Cروز", U"چراغ\u200Cقوه",   U"شست\u200Cوشو",
    U"گم\u200Cشدگان",   U"کفش\u200Cداری",  U"پاسخ\u200Cگو",    U"بی\u200Cدرنگ",
    U"بی\u200Cحضور",    U"پنج\u200Cشنبه",  U"خسته\u200Cکننده", U"به\u200Cیادماندنی"};

// Words that only ever stand joined to the word before or after them by a non-joiner: the
// verbal prefixes and the plural suffix.
constexpr std::array<std::u32string_view, 2> kPrefixes{U"می", U"نمی"};
constexpr std::array<std::u32string_view, 5> kSuffixes{U"ها", U"های", U"هایی", U"هایشان",
                                                       U"هایتان"};

// A verb's personal endings, and words that begin like a prefixed verb and end like one.
constexpr std::array<std::u32string_view, 5> kVerbEndings{U"د", U"ند", U"م", U"یم", U"ید"};
constexpr std::array<std::u32string_view, 2> kLikePrefixedVerbs{U"میلاد", U"میعاد"};

// Which characters of `text` stand inside a «quotation», its guillemets included: Arabic letter
// forms and vowel marks belong there.
std::vector<bool> insideQuotation(const std::u32string& text) {
  std::vector<bool> inside(text.size(), false);
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\u00AB') open = true;
    inside[i] = open;
    if (text[i] == U'\u00BB') open = false;
  }
  return inside;
}

// The last few characters of a text, invisible ones named, for a message.
std::string ending(const std::u32string& text) {
  const std::size_t shown = 8;
  const std::u32string tail = text.size() > shown ? text.substr(text.size() - shown) : text;
  std::string out;
  for (char32_t c : tail) {
    out += c == kRightToLeftMark ? "<RLM>" : c == U'\u00A0' ? "<NBSP>" : encode({&c, 1});
  }
  return quoted(out);
}

bool endsAsASentence(const std::u32string& text) {
  if (text.empty()) return false;
  const char32_t last = text.back();
  // The Arabic question mark and semicolon are right-to-left by themselves.
  if (last == U'\u061F' || last == U'\u061B') return true;
  if (last != kRightToLeftMark || text.size() < 2) return false;
  const char32_t mark = text[text.size() - 2];
  return mark == U'.' || mark == U'!' || mark == U'\u00BB' || mark == U'\u061F';
}

void checkParagraphEnd(const AuditedBlock& block, std::size_t p, Messages& out) {
  std::u32string text = decode(block.facts.paragraphs[p].text());
  while (!text.empty() && text.back() == U' ') text.pop_back();  // trailing spaces hang
  if (endsAsASentence(text)) return;
  const bool plainStop = !text.empty() && (text.back() == U'.' || text.back() == U'\u00BB');
  report(out, block.label(),
         paragraphPlace(p + 1) + "ends with " + ending(text) +
             (plainStop ? ": its closing mark needs a right-to-left mark after it, or it stands "
                          "at the line's right end"
                        : ": a sentence ends with a full stop and a right-to-left mark"));
}

// Whether the right-to-left mark at `i` opens the paragraph before a quotation: it sets the
// opening guillemet on the reader's side, at the right, instead of at the line's left end.
bool opensAQuotation(const std::u32string& text, std::size_t i) {
  return i == 0 && text.size() > 1 && text[1] == kOpeningGuillemet;
}

// A right-to-left mark carries the punctuation before it to the reader's side; one after a
// letter stands where a full stop or a comma was lost.
void checkRightToLeftMarks(const AuditedBlock& block, std::size_t p, const std::u32string& text,
                           Messages& out) {
  if (!text.empty() && text.front() == kOpeningGuillemet) {
    report(out, block.label(),
           paragraphPlace(p + 1) +
               "opens with a guillemet, which lands at the line's left end: a right-to-left "
               "mark belongs before it");
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kRightToLeftMark || opensAQuotation(text, i)) continue;
    const char32_t before = i ? text[i - 1] : 0;
    if (before == U'.' || before == U'!' || before == U'\u00BB' || before == U':' ||
        before == U'\u061F') {
      continue;
    }
    report(out, block.label(),
           paragraphPlace(p + 1) + "a right-to-left mark at character " + std::to_string(i + 1) +
               " follows no punctuation: is a full stop or a comma missing?");
  }
}

void checkLetterForms(const AuditedBlock& block, std::size_t p, const std::u32string& text,
                      Messages& out) {
  const auto quotation = insideQuotation(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (quotation[i]) continue;
    const char32_t c = text[i];
    const char* persian = c == U'\u064A' || c == U'\u0649' ? "\u06CC"
                          : c == U'\u0643'                 ? "\u06A9"
                                                           : nullptr;
    if (persian != nullptr) {
      report(out, block.label(),
             paragraphPlace(p + 1) + "the Arabic letter " + codePoint(c) + " at character " +
                 std::to_string(i + 1) + " stands outside a quotation; Persian writes " + persian);
    }
    // Outside quotations, the only vowel mark is the tanwin of adverbs such as "تقریباً".
    const bool adverbTanwin = c == U'\u064B' && i > 0 && text[i - 1] == U'\u0627';
    if (isDiacritic(c) && !adverbTanwin) {
      report(out, block.label(),
             paragraphPlace(p + 1) + "the vowel mark " + codePoint(c) + " at character " +
                 std::to_string(i + 1) + " stands outside a quotation");
    }
  }
}

// Whether `word` stands in `text` at `at` as a whole word (a non-joiner joins, so it bounds it).
bool wholeWordAt(const std::u32string& text, std::size_t at, std::u32string_view word) {
  if (text.compare(at, word.size(), word) != 0) return false;
  const bool startsWord = at == 0 || !isArabicLetter(text[at - 1]);
  const std::size_t end = at + word.size();
  const bool endsWord = end == text.size() || !isArabicLetter(text[end]);
  return startsWord && endsWord;
}

// Spacing around punctuation in Persian prose: no space before «،» «؛» «:» «.» «!» «؟», one after
// «،» and «؛», no comma before the conjunction «و», and guillemets that hug what they quote. A
// colon needs no space after it: one that opens a paragraph is a label's colon set at the reader's
// end. After a Latin word, a space before a colon belongs to an address.
void checkSpacing(const AuditedBlock& block, std::size_t p, const std::u32string& text,
                  Messages& out) {
  constexpr std::u32string_view kClosing = U"\u060C\u061B:.!\u061F";
  auto reportAt = [&](std::size_t at, const std::string& what) {
    report(out, block.label(),
           paragraphPlace(p + 1) + what + " at character " + std::to_string(at + 1));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (kClosing.find(c) != std::u32string_view::npos && i > 1 && text[i - 1] == U' ' &&
        isArabicLetter(text[i - 2])) {
      reportAt(i, "a space stands before \"" + encode({&c, 1}) + "\"");
    }
    if ((c == U'\u00AB' && i + 1 < text.size() && text[i + 1] == U' ') ||
        (c == U'\u00BB' && i > 0 && text[i - 1] == U' ')) {
      reportAt(i, "a guillemet stands apart from what it quotes");
    }
  }
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if ((text[i] == U'\u060C' || text[i] == U'\u061B') && isArabicLetter(text[i + 1])) {
      reportAt(i, "no space follows \"" + encode({&text[i], 1}) + "\"");
    }
    if (text[i] == U'\u060C' && text[i + 1] == U' ' && wholeWordAt(text, i + 2, U"\u0648")) {
      reportAt(i, "a comma stands before the conjunction \"\u0648\"");
    }
  }
}

void findWrittenApart(const AuditedBlock& block, std::size_t p, const std::u32string& text,
                      Messages& out) {
  auto reportAt = [&](std::size_t at, const std::string& what) {
    report(out, block.label(),
           paragraphPlace(p + 1) + what + " at character " + std::to_string(at + 1));
  };
  for (std::u32string_view compound : kCompounds) {
    std::u32string spaced(compound), joined;
    for (char32_t& c : spaced) {
      if (c == kNonJoiner) c = U' ';
    }
    for (char32_t c : compound) {
      if (c != kNonJoiner) joined += c;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
      if (wholeWordAt(text, at, spaced) || wholeWordAt(text, at, joined)) {
        reportAt(at, "\"" + encode(compound) + "\" is written without its non-joiner");
      }
    }
  }
  for (std::size_t at = 0; at < text.size(); ++at) {
    for (std::u32string_view prefix : kPrefixes) {
      if (wholeWordAt(text, at, prefix) && at + prefix.size() < text.size() &&
          text[at + prefix.size()] == U' ') {
        reportAt(at, "the verbal prefix \"" + encode(prefix) +
                         "\" stands apart from its verb instead of before a non-joiner");
      }
    }
    for (std::u32string_view suffix : kSuffixes) {
      if (at > 0 && text[at - 1] == U' ' && wholeWordAt(text, at, suffix)) {
        reportAt(at, "the plural \"" + encode(suffix) +
                         "\" stands apart from its word instead of after a non-joiner");
      }
    }
  }
}

// A verb whose prefix is glued to it ("میشود"): a word of letters, that a non-joiner would end,
// beginning with the prefix and ending with a personal ending.
void findGluedPrefixes(const AuditedBlock& block, std::size_t p, const std::u32string& text,
                       Messages& out) {
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = start;
    while (end < text.size() && isArabicLetter(text[end])) ++end;
    const std::u32string_view word = std::u32string_view(text).substr(start, end - start);
    for (std::u32string_view prefix : kPrefixes) {
      const bool endsLikeAVerb =
          std::any_of(kVerbEndings.begin(), kVerbEndings.end(),
                      [&](std::u32string_view ending) { return word.ends_with(ending); });
      const bool exception = std::find(kLikePrefixedVerbs.begin(), kLikePrefixedVerbs.end(),
                                       word) != kLikePrefixedVerbs.end();
      if (word.starts_with(prefix) && word.size() >= prefix.size() + 3 && endsLikeAVerb &&
          !exception) {
        report(out, block.label(),
               paragraphPlace(p + 1) + "\"" + encode(word) + "\" at character " +
                   std::to_string(start + 1) + " joins the verbal prefix \"" + encode(prefix) +
                   "\" to its verb; a non-joiner belongs between them");
        break;
      }
    }
    start = end == start ? start + 1 : end;
  }
}

}  // namespace

Messages auditOrthography(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const auto& block : view.blocks()) {
    for (std::size_t p = 0; p < block.facts.paragraphs.size(); ++p) {
      const std::u32string text = decode(block.facts.paragraphs[p].text());
      checkRightToLeftMarks(block, p, text, out);
      checkLetterForms(block, p, text, out);
      checkSpacing(block, p, text, out);
      findWrittenApart(block, p, text, out);
      findGluedPrefixes(block, p, text, out);
    }
    for (std::size_t p :
         bodyParagraphs(block.record->containerClass, block.record->name, block.facts)) {
      checkParagraphEnd(block, p, out);
    }
  }
  return out;
}

}  // namespace audit
