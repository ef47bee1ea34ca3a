/*
 * Describes and compares parsed markup for the audits: it words places and lists for messages, and
 * compares texts by run or by character. The functions keep no state, and places are printed as
 * given, so callers with indices from 0 add 1.
 */
#include "MarkupChecks.h"

#include <algorithm>

#include "AuditView.h"

namespace audit {

std::string runPlace(std::size_t paragraph, std::size_t run) {
  return "paragraph " + std::to_string(paragraph) + " run " + std::to_string(run) + ": ";
}

std::string paragraphPlace(std::size_t paragraph) {
  return "paragraph " + std::to_string(paragraph) + ": ";
}

bool isOptionalRunKey(std::string_view key) {
  return key == "backgroundAlpha" || key == "backgroundColor" || key == "lineThrough" ||
         key == "locale" || key == "textDecoration";
}

std::vector<std::string> writtenOptionalKeys(const guide::MarkupRun& run) {
  std::vector<std::string> keys;
  for (const auto& attribute : run.written) {
    if (isOptionalRunKey(attribute.key)) keys.push_back(attribute.key + "=" + attribute.value);
  }
  return keys;
}

std::string listOrNone(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out;
}

// Only ASCII digits count; Persian and Arabic ones do not.
bool holdsDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool sameMarkup(const guide::MarkupFacts& a, const guide::MarkupFacts& b,
                std::string_view ignoredRunKey) {
  // Works on its own copy, so erasing the ignored key leaves the facts as they were.
  auto without = [&](std::vector<guide::MarkupAttribute> attributes) {
    std::erase_if(attributes, [&](const auto& x) { return x.key == ignoredRunKey; });
    return attributes;
  };
  if (a.paragraphs.size() != b.paragraphs.size()) return false;
  for (std::size_t p = 0; p < a.paragraphs.size(); ++p) {
    const auto& pa = a.paragraphs[p];
    const auto& pb = b.paragraphs[p];
    // The ignored key is dropped from runs only; paragraph settings must match in full.
    if (pa.settings != pb.settings || pa.runs.size() != pb.runs.size()) return false;
    for (std::size_t r = 0; r < pa.runs.size(); ++r) {
      if (pa.runs[r].text != pb.runs[r].text ||
          without(pa.runs[r].written) != without(pb.runs[r].written)) {
        return false;
      }
    }
  }
  return true;
}

std::vector<std::vector<guide::MarkupAttribute>> lookPerCharacter(
    const guide::MarkupParagraph& paragraph) {
  std::vector<std::vector<guide::MarkupAttribute>> look;
  for (const auto& run : paragraph.runs) {
    // Counts decoded characters, not bytes, so runs "ab" and "c" give three entries and texts
    // split into different runs can still compare equal.
    for (std::size_t i = 0; i < decode(run.text).size(); ++i) look.push_back(run.effective);
  }
  return look;
}

}  // namespace audit
