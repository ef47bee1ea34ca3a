#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/MarkupReader.h"

namespace audit {

// The paragraphs a reader reads as sentences, by index from 0: every non-empty paragraph of a
// content clip and of the about section's introduction, except a heading — a block's first
// paragraph of a few words, with none of a sentence's punctuation, that more text follows.
std::vector<std::size_t> bodyParagraphs(std::string_view className, std::string_view block,
                                        const guide::MarkupFacts& facts);

// The words of a text as a reader counts them: pieces between spaces and no-break spaces that
// hold a letter or a digit.
std::vector<std::u32string> wordsOf(std::u32string_view text);

}  // namespace audit
