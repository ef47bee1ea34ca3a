#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace journal {

// One field of a journal entry beside its event: an upper-case name after the "PG_" prefix
// ("SECTION" becomes PG_SECTION) and its value.
struct Field {
  std::string_view name;
  std::string value;
};

enum class Priority { Warning = 4, Notice = 5, Info = 6 };

// Writes one structured entry to the system journal, PG_EVENT=`name` with `message` and
// `fields`, once `enableUnderJournal()` has found the journal; otherwise does nothing. Entries
// say what the guide did (started, a section opened, an idle reset), never anything of who used
// it, and the guide writes no file of its own.
void event(std::string_view name, std::string_view message,
           std::initializer_list<Field> fields = {}, Priority priority = Priority::Info);

// Turns journal entries on where the service manager connected standard error to the journal
// (JOURNAL_STREAM names that stream); true when it did. A guide started from a terminal or a
// desktop writes nothing to the journal, as before.
bool enableUnderJournal();
bool enabled();

}  // namespace journal
