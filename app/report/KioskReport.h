#pragma once

#include <map>
#include <string>

#include "report/JournalEntry.h"

namespace report {

// What a kiosk did on one day, as its guide told the journal.
struct DaySummary {
  int starts = 0;
  int ready = 0;
  int idleResets = 0;
  int exitRestarts = 0;
  int rests = 0;
  int wakes = 0;
  int listens = 0;  // listen mode turned on
  int warnings = 0;
  std::map<std::string, int> sections;  // by section label
  std::map<std::string, std::string> sectionTitles;
  std::map<int, int> screens;                 // by screen (frame of the guide)
  std::map<int, std::string> screenSections;  // a screen's section or label
};

// Gathers the guide's journal entries (those with PG_EVENT) by the local day they were written
// on; every other entry is passed over.
class KioskReport {
 public:
  void add(const JournalEntry& entry);
  const std::map<std::string, DaySummary>& days() const { return days_; }
  // Each day's summary: starts, fresh guides, rests, sections opened and the screens seen most.
  std::string text() const;

 private:
  std::map<std::string, DaySummary> days_;
};

// The local day, YYYY-MM-DD, of a journal time in microseconds since 1970.
std::string localDay(long long microseconds);

}  // namespace report
