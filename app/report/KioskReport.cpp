#include "report/KioskReport.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <vector>

namespace report {
namespace {

// How many of the screens seen most the summary lists.
constexpr std::size_t kScreensListed = 10;

std::optional<long long> wholeNumber(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return value;
}

void line(std::ostringstream& out, std::string_view what, const std::string& value) {
  out << "  " << std::left << std::setw(18) << what << value << "\n";
}

std::string times(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string localDay(long long microseconds) {
  const std::time_t seconds = static_cast<std::time_t>(microseconds / 1'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char day[16];
  std::strftime(day, sizeof(day), "%Y-%m-%d", &local);
  return day;
}

void KioskReport::add(const JournalEntry& entry) {
  const auto event = fieldOf(entry, "PG_EVENT");
  const auto when = wholeNumber(fieldOf(entry, "__REALTIME_TIMESTAMP"));
  if (!event || !when) return;
  DaySummary& day = days_[localDay(*when)];
  const std::string section(fieldOf(entry, "PG_SECTION").value_or(""));
  if (*event == "start") {
    ++day.starts;
  } else if (*event == "ready") {
    ++day.ready;
  } else if (*event == "reset") {
    if (fieldOf(entry, "PG_REASON") == "exit") {
      ++day.exitRestarts;
    } else {
      ++day.idleResets;
    }
  } else if (*event == "blank") {
    ++day.rests;
  } else if (*event == "wake") {
    ++day.wakes;
  } else if (*event == "listen") {
    // Turned on; turning it off (or a fresh guide doing so) is no new use.
    if (fieldOf(entry, "PG_STATE") != "off") ++day.listens;
  } else if (*event == "warning") {
    ++day.warnings;
  } else if (*event == "section" && !section.empty()) {
    ++day.sections[section];
    day.sectionTitles[section] = fieldOf(entry, "PG_TITLE").value_or("");
  } else if (*event == "screen") {
    if (const auto screen = wholeNumber(fieldOf(entry, "PG_SCREEN"))) {
      const int number = static_cast<int>(*screen);
      ++day.screens[number];
      // A screen is named by its section, or else by its own label ("main").
      day.screenSections[number] =
          section.empty() ? std::string(fieldOf(entry, "PG_LABEL").value_or("")) : section;
    }
  }
}

std::string KioskReport::text() const {
  std::ostringstream out;
  if (days_.empty()) out << "No entries of the guide.\n";
  for (const auto& [date, day] : days_) {
    if (&date != &days_.begin()->first) out << "\n";
    out << date << "\n";
    line(out, "starts", std::to_string(day.starts) + " (ready " + std::to_string(day.ready) + ")");
    line(out, "fresh guides",
         std::to_string(day.idleResets + day.exitRestarts) + ": " + std::to_string(day.idleResets) +
             " after idle time, " + std::to_string(day.exitRestarts) + " after the exit answer");
    line(out, "screen at rest",
         times(day.rests, "time", "times") + ", woken " + times(day.wakes, "time", "times"));
    line(out, "listen mode", std::to_string(day.listens));
    line(out, "warnings", std::to_string(day.warnings));
    int opened = 0;
    for (const auto& [label, count] : day.sections) opened += count;
    line(out, "sections opened", std::to_string(opened));
    std::vector<std::pair<std::string, int>> sections(day.sections.begin(), day.sections.end());
    std::stable_sort(sections.begin(), sections.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [label, count] : sections) {
      out << "    " << std::right << std::setw(5) << count << "  " << std::left << std::setw(8)
          << label << day.sectionTitles.at(label) << "\n";
    }
    out << "  screens seen most\n";
    std::vector<std::pair<int, int>> screens(day.screens.begin(), day.screens.end());
    std::stable_sort(screens.begin(), screens.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (screens.size() > kScreensListed) screens.resize(kScreensListed);
    for (const auto& [screen, count] : screens) {
      std::ostringstream row;
      row << "    " << std::right << std::setw(5) << count << "  screen " << std::left
          << std::setw(5) << screen << day.screenSections.at(screen);
      std::string text = row.str();
      text.erase(text.find_last_not_of(' ') + 1);
      out << text << "\n";
    }
  }
  return out.str();
}

}  // namespace report
