#include "build/LineBreaks.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace guide {
namespace {

using namespace std::string_view_literals;

// Words that lean on the word after them.
constexpr std::array kLeaningForward{
    // prepositions
    "از"sv, "به"sv, "با"sv, "در"sv, "بر"sv, "برای"sv, "بی"sv, "جز"sv, "مانند"sv, "مثل"sv, "کنار"sv,
    "روی"sv, "صاحب"sv,
    // conjunctions
    "و"sv, "یا"sv, "که"sv, "تا"sv, "اما"sv, "ولی"sv, "اگر"sv, "چون"sv, "نه"sv,
    // quantifiers, demonstratives and number words
    "هر"sv, "همه"sv, "همهٔ"sv, "چند"sv, "یک"sv, "این"sv, "آن"sv, "هیچ"sv, "برخی"sv, "دو"sv, "سه"sv,
    "ده"sv, "صد"sv};

// Copulas, and the object marker, which lean on the word before them.
constexpr std::array kCopulas{"است"sv, "هست"sv,   "هستند"sv, "نیست"sv,
                              "بود"sv, "بودند"sv, "باشد"sv,  "باشند"sv};

// Verbs that close a compound verb (یاد داد، برپا می‌شود، درس
// می‌گیرند): present and past stems, with the prefixes and person endings they take.
constexpr std::array kLightVerbStems{"شو"sv,  "شد"sv,   "کن"sv,  "کرد"sv,  "ده"sv,  "داد"sv,
                                     "گیر"sv, "گرفت"sv, "آور"sv, "آورد"sv, "دار"sv, "داشت"sv,
                                     "زن"sv,  "زد"sv,   "کش"sv,  "کشید"sv, "بر"sv,  "برد"sv};
constexpr std::array kVerbPrefixes{""sv, "می\u200c"sv, "نمی\u200c"sv, "ب"sv, "ن"sv};
constexpr std::array kPersonEndings{""sv, "م"sv, "ی"sv, "د"sv, "یم"sv, "ید"sv, "ند"sv};

// Marks that end a clause, or open or close a quotation, and marks that print nothing.
constexpr std::array kPunctuation{"\u060c"sv, "\u061b"sv, "\u061f"sv, "."sv, ":"sv, "!"sv,
                                  "\u00ab"sv, "\u00bb"sv, "("sv,      ")"sv, "\""sv};
constexpr std::string_view kRightToLeftMark = "\u200f";
constexpr std::string_view kEzafe = "\u0647\u0654";  // heh with hamza above: خانهٔ

template <typename Words>
bool isOneOf(std::string_view word, const Words& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool isLightVerb(std::string_view word) {
  for (const auto prefix : kVerbPrefixes) {
    if (!word.starts_with(prefix)) continue;
    const std::string_view rest = word.substr(prefix.size());
    for (const auto stem : kLightVerbStems) {
      if (!rest.starts_with(stem)) continue;
      if (isOneOf(rest.substr(stem.size()), kPersonEndings)) return true;
    }
  }
  return false;
}

// A word of a line as written, and the word with its marks taken off.
struct Word {
  std::string_view written;
  std::string_view bare;
  bool closesClause = false;  // punctuation stands after it
};

Word wordOf(std::string_view written) {
  Word word{written, written};
  for (bool stripped = true; stripped && !word.bare.empty();) {
    stripped = false;
    for (const auto mark : kPunctuation) {
      if (word.bare.ends_with(mark)) {
        word.bare.remove_suffix(mark.size());
        word.closesClause = true;
        stripped = true;
      }
      if (word.bare.starts_with(mark)) {
        word.bare.remove_prefix(mark.size());
        stripped = true;
      }
    }
    for (const auto mark : {kRightToLeftMark}) {
      if (word.bare.ends_with(mark)) {
        word.bare.remove_suffix(mark.size());
        stripped = true;
      }
      if (word.bare.starts_with(mark)) {
        word.bare.remove_prefix(mark.size());
        stripped = true;
      }
    }
  }
  return word;
}

// The words of a line, split at plain spaces only: words tied by a no-break space stay one.
std::vector<Word> wordsOf(std::string_view line) {
  std::vector<Word> words;
  for (std::size_t start = 0; start < line.size();) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) {
      const Word word = wordOf(line.substr(start, end - start));
      if (!word.bare.empty()) words.push_back(word);
    }
    start = end + 1;
  }
  return words;
}

std::string quoted(std::string_view word) { return "\u00ab" + std::string(word) + "\u00bb"; }

}  // namespace

std::vector<LineBreakFault> lineBreakFaults(const rt::text::TextLayout& layout) {
  std::vector<LineBreakFault> faults;
  const auto& lines = layout.lines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const bool firstOfParagraph = i == 0 || lines[i - 1].paragraph != line.paragraph;
    const bool lastOfParagraph = i + 1 == lines.size() || lines[i + 1].paragraph != line.paragraph;
    const std::string_view text = std::string_view(layout.paragraphText(line.paragraph))
                                      .substr(line.textStart, line.textLength);
    const std::vector<Word> words = wordsOf(text);
    if (words.empty()) continue;
    const std::string number = "line " + std::to_string(i + 1);
    // The words at the line's two edges, each alone even where a no-break space ties it to its
    // neighbour inside the line.
    const std::string_view tie = "\u00a0";
    const Word last =
        wordOf(words.back().written.substr(words.back().written.rfind(tie) == std::string_view::npos
                                               ? 0
                                               : words.back().written.rfind(tie) + tie.size()));
    if (!lastOfParagraph && !last.closesClause) {
      if (isOneOf(last.bare, kLeaningForward)) {
        faults.push_back({i + 1, number + " ends in " + quoted(last.bare) +
                                     ", which belongs to the word on the next line"});
      } else if (last.bare.ends_with(kEzafe)) {
        faults.push_back({i + 1, number + " ends in " + quoted(last.bare) +
                                     ", whose ezafe ties it to the word on the next line"});
      }
    }
    if (firstOfParagraph) continue;
    const Word first = wordOf(words.front().written.substr(0, words.front().written.find(tie)));
    if (first.bare == "را") {
      faults.push_back({i + 1, number + " opens with «را», which belongs to the word before it"});
    } else if (isOneOf(first.bare, kCopulas)) {
      faults.push_back({i + 1, number + " opens with the copula " + quoted(first.bare) +
                                   ", parted from what it says"});
    } else if ((first.closesClause || words.size() == 1) &&
               words.front().written.find(tie) == std::string_view::npos &&
               isLightVerb(first.bare)) {
      faults.push_back({i + 1, number + " opens with " + quoted(first.bare) +
                                   " alone, the verb of the words on the line before"});
    }
  }
  return faults;
}

}  // namespace guide
