#include <algorithm>
#include <set>

#include "ContentAudit.h"
#include "ExpectedContent.h"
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
    case U' ':
      return true;
    default:
      return false;
  }
}

bool isInvisible(char32_t c) { return c == U'\u200F' || c == U'\u00A0' || c == U'\u200C'; }

std::string describe(char32_t c) {
  if (c == U'\t') return "a tab";
  if (c == U'\n' || c == U'\r' || c == U'\u2028') return "a line break";
  if (c == U'\u2029') return "a paragraph separator";
  if ((c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9)) {
    return "an Arabic-Indic digit " + codePoint(c);
  }
  if (c > 0xFFFF) return "a character outside the Basic Multilingual Plane " + codePoint(c);
  return "the character " + codePoint(c);
}

void checkMarkupLines(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  for (const auto& problem : block.problems) {
    report(out, where, "the registered markup breaks the format: " + problem);
  }
  const std::string& line = block.record->dataLine;
  if (line.empty()) {
    report(out, where, "no line of the data files holds its markup");
    return;
  }
  const auto reading = pilgrimguide::text::readMarkup(block.record->name, line);
  for (const auto& problem : reading.problems) {
    report(out, where, "the markup line breaks the format: " + problem);
  }
  if (reading.ok() && block.problems.empty() && !sameMarkup(reading.facts, block.facts)) {
    report(out, where, "the registered tree differs from its markup line (whitespace lost?)");
  }
}

void checkCharacters(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  const std::string_view name = block.record->name;
  const bool latinAllowed = contains(blocksWithLatinLetters(), name);
  const bool arabicSetDigits = contains(blocksWithArabicSetDigits(), name);
  std::set<char32_t> reported;
  for (std::size_t p = 1; p <= block.facts.paragraphs.size(); ++p) {
    const auto& paragraph = block.facts.paragraphs[p - 1];
    for (std::size_t r = 1; r <= paragraph.runs.size(); ++r) {
      const auto& run = paragraph.runs[r - 1];
      for (char32_t c : decode(run.text)) {
        const bool allowed = isArabicLetter(c) || isDiacritic(c) || isAllowedPunctuation(c) ||
                             isDigit(c) || isInvisible(c) ||
                             (latinAllowed && (isLatinLetter(c) || c == U'@'));
        if (!allowed && reported.insert(c).second) {
          const bool latin = isLatinLetter(c) || c == U'@';
          report(out, where,
                 runPlace(p, r) + "holds " + describe(c) +
                     (latin ? ", which only the contact and link texts hold"
                            : ", which is no character in use"));
        }
        if (isDigit(c) && run.value("fontFamily") != kCompset && !arabicSetDigits &&
            reported.insert(c).second) {
          report(out, where,
                 runPlace(p, r) + "holds the digit " + codePoint(c) +
                     " outside a \"B Compset\" digit run");
        }
      }
    }
  }
}

void checkInvisibleCharacterPlaces(const AuditView& view, Messages& out) {
  for (const InvisibleCharacter& invisible : invisibleCharacters()) {
    std::set<std::string> holding;
    for (const auto& block : view.blocks()) {
      bool holds = false;
      for (const auto& paragraph : block.facts.paragraphs) {
        const auto text = decode(paragraph.text());
        holds = holds || text.find(invisible.character) != std::u32string::npos;
      }
      if (!holds) continue;
      holding.insert(block.record->containerClass);
      if (!contains(invisible.clips, block.record->containerClass)) {
        report(out, block.label(),
               "holds " + std::string(invisible.name) + ", which only the clips of its list hold");
      }
    }
    for (const auto clip : invisible.clips) {
      if (!holding.contains(std::string(clip)) && !view.blocksOf(clip).empty()) {
        report(out, clip, "its text holds no " + std::string(invisible.name));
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
  }
  checkInvisibleCharacterPlaces(view, out);
  return out;
}

}  // namespace audit
