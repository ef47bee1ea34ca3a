#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "build/MarkupReader.h"

// Small readings of markup facts that several audits share.
namespace audit {

// "paragraph P run R: " (both counted from 1).
std::string runPlace(std::size_t paragraph, std::size_t run);
std::string paragraphPlace(std::size_t paragraph);

bool isOptionalRunKey(std::string_view key);
// The optional run keys a run writes out, as "key=value", in order.
std::vector<std::string> writtenOptionalKeys(const guide::MarkupRun& run);
std::string listOrNone(const std::vector<std::string>& items);

bool holdsDigit(std::string_view text);

// Whether two documents hold the same paragraphs, settings, runs and texts, leaving out the run
// key `ignoredRunKey` (none when empty).
bool sameMarkup(const guide::MarkupFacts& a, const guide::MarkupFacts& b,
                std::string_view ignoredRunKey = {});

// The effective run values of every character of a document, for comparing how texts look.
std::vector<std::vector<guide::MarkupAttribute>> lookPerCharacter(
    const guide::MarkupParagraph& paragraph);

}  // namespace audit
