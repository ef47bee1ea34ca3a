#include "BodyText.h"

#include <algorithm>

#include "AuditView.h"
#include "GuideTexts.h"

namespace audit {
namespace {

// The longest heading, in words; a first paragraph of six words counts as body text.
constexpr std::size_t kHeadingWords = 5;

bool isSentencePunctuation(char32_t c) {
  return c == U'.' || c == U'!' || c == U'\u060C' || c == U'\u061B' || c == U'\u061F';
}

bool isBodyBlock(std::string_view className, std::string_view block) {
  return findContentClip(className) != nullptr || block == kIntroduction;
}

}  // namespace

std::vector<std::u32string> wordsOf(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  auto flush = [&] {
    // Drops pieces without a letter or digit, such as a lone dash, so they do not inflate the
    // count. The last range holds the Persian digits, which isDigit does not cover.
    const bool holdsLetter = std::any_of(word.begin(), word.end(), [](char32_t c) {
      return isArabicLetter(c) || isLatinLetter(c) || isDigit(c) || (c >= 0x06F0 && c <= 0x06F9);
    });
    if (holdsLetter) words.push_back(word);
    word.clear();
  };
  for (char32_t c : text) {
    if (c == U' ' || c == U'\u00A0') {
      flush();
    } else {
      word.push_back(c);
    }
  }
  // The last word has no space after it to trigger this.
  flush();
  return words;
}

std::vector<std::size_t> bodyParagraphs(std::string_view className, std::string_view block,
                                        const guide::MarkupFacts& facts) {
  std::vector<std::size_t> body;
  if (!isBodyBlock(className, block)) return body;
  const auto& paragraphs = facts.paragraphs;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    const std::u32string text = decode(paragraphs[p].text());
    const auto words = wordsOf(text);
    if (words.empty()) continue;
    // A short paragraph that no further words follow is the block's whole text, so it stays body
    // text.
    const bool moreFollows =
        std::any_of(paragraphs.begin() + static_cast<std::ptrdiff_t>(p) + 1, paragraphs.end(),
                    [](const auto& next) { return !wordsOf(decode(next.text())).empty(); });
    const bool heading = p == 0 && moreFollows && words.size() <= kHeadingWords &&
                         std::none_of(text.begin(), text.end(), isSentencePunctuation);
    if (!heading) body.push_back(p);
  }
  return body;
}

}  // namespace audit
