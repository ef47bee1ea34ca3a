#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Recording.h"
#include "build/MarkupReader.h"

namespace audit {

using Messages = std::vector<std::string>;

// Adds "WHERE: WHAT" to `messages`.
void report(Messages& messages, std::string_view where, const std::string& what);
std::string quoted(std::string_view text);

std::u32string decode(std::string_view utf8);
std::string encode(std::u32string_view text);
int characterCount(std::string_view utf8);
bool isArabicLetter(char32_t c);
bool isDiacritic(char32_t c);
bool isLatinLetter(char32_t c);
bool isDigit(char32_t c);
std::string codePoint(char32_t c);  // "U+200F"

// One registration with its markup read.
struct AuditedBlock {
  const RecordedBlock* record = nullptr;
  const RecordedInstance* instance = nullptr;
  guide::MarkupFacts facts;
  std::vector<std::string> problems;  // what the strict reader found in the registered tree

  std::string label() const;  // "CLASS / BLOCK"
  int characters() const;
  int runCount() const;
  std::vector<const guide::MarkupRun*> runs() const;
};

// A recording seen one class at a time: for each class the registrations of one instance (a
// placed one where there is one), each with its markup read.
class AuditView {
 public:
  explicit AuditView(const Recording& recording);

  const Recording& recording() const { return recording_; }
  // The audited registrations of every class, in the order the classes were first built.
  const std::vector<AuditedBlock>& blocks() const { return blocks_; }
  std::vector<const AuditedBlock*> blocksOf(std::string_view className) const;
  // The first registration of `name` in `className`, or null.
  const AuditedBlock* find(std::string_view className, std::string_view name) const;
  // The audited instance of `className`, or null when the recording has none.
  const RecordedInstance* instanceOf(std::string_view className) const;
  const std::vector<std::string>& classNames() const { return classNames_; }

 private:
  const Recording& recording_;
  std::vector<std::string> classNames_;
  std::vector<const RecordedInstance*> audited_;  // one per class name, same order
  std::vector<AuditedBlock> blocks_;
};

}  // namespace audit
