#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace report {

// One journal entry as `journalctl -o json` writes it: an object of fields, one a line. Binary
// values (arrays of bytes) come out as the text of their bytes; null (a value too large to show)
// as an empty field.
using JournalEntry = std::map<std::string, std::string, std::less<>>;

// A line that is no JSON object of fields; the message says where and what.
class EntryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads one line of journalctl's JSON output. Throws EntryError.
JournalEntry parseJournalLine(std::string_view line);

// The value of `field`, if the entry has it.
std::optional<std::string_view> fieldOf(const JournalEntry& entry, std::string_view field);

}  // namespace report
