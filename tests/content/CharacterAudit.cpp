#include <algorithm>
#include <set>

#include "ContentAudit.h"
#include "GuideTexts.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

bool isAllowedPunctuation(char32_t c) {
  switch (c) {
    case U'\u060C':  // Arabic comma
    case U'\u061B':  // Arabic semicolon
    case U'\u061F':  // Arabic question mark
    case U'(':
    case U')':
    case U':':
    case U'.':
    case U'-':
    case U'!':
    case U'"':
    case U'\u00AB':
    case U'\u00BB':
    // The plain space is permitted here. Tabs and line breaks are not, and describe() gives them
    // readable names in the message.
    case U' ':
      return true;
    default:
      return false;
  }
}

// These are the right-to-left mark, the no-break space and the zero-width non-joiner.
// checkCharacters permits them anywhere; checkInvisibleCharacterPlaces then judges where the last
// two stand.
bool isInvisible(char32_t c) { return c == U'\u200F' || c == U'\u00A0' || c == U'\u200C'; }

// The hamza written above a final heh for the ezafe (خانهٔ).
constexpr char32_t kHamzaAbove = U'\u0654';

// The Persian digits are separate code points from the Arabic-Indic ones, U+0660 to U+0669, which
// describe() names when it reports them.
bool isPersianDigit(char32_t c) { return c >= U'\u06F0' && c <= U'\u06F9'; }

// Whether character `i` of `text` belongs to an e-mail or web address: a piece between spaces
// that holds an at sign or a point between Latin letters.
bool inAddress(const std::u32string& text, std::size_t i) {
  // Widens to the half-open range [start, end) around i. Only the plain space ends a piece; a
  // no-break space does not.
  std::size_t start = i, end = i;
  while (start > 0 && text[start - 1] != U' ') --start;
  while (end < text.size() && text[end] != U' ') ++end;
  for (std::size_t k = start; k < end; ++k) {
    if (text[k] == U'@') return true;
    if (text[k] == U'.' && k > start && k + 1 < end && isLatinLetter(text[k - 1]) &&
        isLatinLetter(text[k + 1])) {
      return true;
    }
  }
  return false;
}

// Letters that never join the letter after them: a non-joiner after one breaks nothing.
bool joinsOnlyBefore(char32_t c) {
  switch (c) {
    case U'\u0621':  // hamza
    case U'\u0622':  // alef with madda
    case U'\u0623':
    case U'\u0624':
    case U'\u0625':
    case U'\u0627':  // alef
    case U'\u0629':  // teh marbuta
    case U'\u062F':  // dal
    case U'\u0630':
    case U'\u0631':  // reh
    case U'\u0632':
    case U'\u0698':  // jeh
    case U'\u0648':  // waw
      return true;
    default:
      return false;
  }
}

std::string describe(char32_t c) {
  if (c == U'\t') return "a tab";
  if (c == U'\n' || c == U'\r' || c == U'\u2028') return "a line break";
  if (c == U'\u2029') return "a paragraph separator";
  if (c >= 0x0660 && c <= 0x0669) return "an Arabic-Indic digit " + codePoint(c);
  if (c > 0xFFFF) return "a character outside the Basic Multilingual Plane " + codePoint(c);
  return "the character " + codePoint(c);
}

void checkMarkupLines(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  for (const auto& problem : block.problems) {
    report(out, where, "the registered markup breaks the format: " + problem);
  }
  const std::string& line = block.record->dataLine;
  // Without a line there is nothing to parse or compare, so this message ends the check.
  if (line.empty()) {
    report(out, where, "no line of the data files holds its markup");
    return;
  }
  const auto reading = guide::readMarkup(block.record->name, line);
  for (const auto& problem : reading.problems) {
    report(out, where, "the markup line breaks the format: " + problem);
  }
  // The trees are compared only when both sides parsed without problems. Otherwise the difference
  // would follow from a problem already reported.
  if (reading.ok() && block.problems.empty() && !sameMarkup(reading.facts, block.facts)) {
    report(out, where, "the registered tree differs from its markup line (whitespace lost?)");
  }
}

void checkCharacters(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  const std::string_view name = block.record->name;
  const bool latinAllowed = contains(blocksWithLatinLetters(), name);
  // Limits the output to one message per character and block, placed at its first offence. In the
  // conditions below insert() comes last, so a character is noted only once it has really failed:
  // a digit inside an address does not silence the same digit outside one.
  std::set<char32_t> reported;
  for (std::size_t p = 1; p <= block.facts.paragraphs.size(); ++p) {
    const auto& paragraph = block.facts.paragraphs[p - 1];
    for (std::size_t r = 1; r <= paragraph.runs.size(); ++r) {
      const auto& run = paragraph.runs[r - 1];
      const std::u32string text = decode(run.text);
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        const bool allowed = isArabicLetter(c) || isDiacritic(c) || c == kHamzaAbove ||
                             isAllowedPunctuation(c) || isDigit(c) || isPersianDigit(c) ||
                             isInvisible(c) || (latinAllowed && (isLatinLetter(c) || c == U'@'));
        if (!allowed && reported.insert(c).second) {
          // Latin letters and the at sign get here only in blocks that are not listed as allowing
          // them, hence the different wording.
          const bool latin = isLatinLetter(c) || c == U'@';
          report(out, where,
                 runPlace(p, r) + "holds " + describe(c) +
                     (latin ? ", which only the contact and link texts hold"
                            : ", which is no character in use"));
        }
        // ASCII digits pass the set above, so their place is judged here: they need the digit font
        // or an address around them.
        if (isDigit(c) && run.value("fontFamily") != kCompset && !inAddress(text, i) &&
            reported.insert(c).second) {
          report(out, where,
                 runPlace(p, r) + "holds the digit " + codePoint(c) +
                     " outside a \"B Compset\" digit run and outside an address");
        }
        if (isPersianDigit(c) && run.value("fontFamily") == kCompset && reported.insert(c).second) {
          report(out, where,
                 runPlace(p, r) + "holds the Persian digit " + codePoint(c) +
                     " in a digit run, whose font draws the ASCII digits as Persian ones");
        }
      }
    }
  }
}

// A no-break space joins two words (or a word and the sign after it) that must not part; a
// non-joiner follows the letter whose joining it breaks.
void checkInvisibleCharacterPlaces(const AuditedBlock& block, Messages& out) {
  for (std::size_t p = 0; p < block.facts.paragraphs.size(); ++p) {
    const std::u32string text = decode(block.facts.paragraphs[p].text());
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char32_t before = i ? text[i - 1] : 0;
      const char32_t after = i + 1 < text.size() ? text[i + 1] : 0;
      const bool afterLetter = isArabicLetter(before) || isLatinLetter(before);
      const bool spaceAfter = after == 0 || after == U' ' || after == U'\u00A0';
      // A word may end in a mark over its last letter (the ezafe of خانهٔ, a vowel sign), and a
      // number is tied to the unit after it.
      const bool afterWord =
          afterLetter || before == kHamzaAbove || isDiacritic(before) || isDigit(before);
      if (text[i] == U'\u00A0' && (!afterWord || spaceAfter)) {
        report(out, block.label(),
               paragraphPlace(p + 1) + "a no-break space at character " + std::to_string(i + 1) +
                   " does not stand between a word and what follows it");
      }
      if (text[i] == U'\u200C' && (!afterLetter || !isArabicLetter(after))) {
        report(out, block.label(),
               paragraphPlace(p + 1) + "a zero-width non-joiner at character " +
                   std::to_string(i + 1) + " does not stand between two letters");
      } else if (text[i] == U'\u200C' && joinsOnlyBefore(before)) {
        report(out, block.label(),
               paragraphPlace(p + 1) + "a zero-width non-joiner at character " +
                   std::to_string(i + 1) + " follows " + codePoint(before) +
                   ", which joins no letter after it anyway");
      }
    }
  }
}

}  // namespace

Messages auditCharacters(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const auto& block : view.blocks()) {
    checkMarkupLines(block, out);
    checkCharacters(block, out);
    checkInvisibleCharacterPlaces(block, out);
  }
  return out;
}

}  // namespace audit
