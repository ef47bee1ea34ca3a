// pilgrim-guide-report [--day YYYY-MM-DD] [--unit UNIT]: what a kiosk's guide did on one day,
// from the system journal: starts, fresh guides, rests, sections opened and screens seen most.
// pilgrim-guide-report --json FILE: the same from journal entries as `journalctl -o json` writes
// them (FILE "-" is standard input).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "report/JournalEntry.h"
#include "report/KioskReport.h"

extern char** environ;

namespace {

constexpr std::string_view kUsage =
    "usage: pilgrim-guide-report [--day YYYY-MM-DD] [--unit UNIT]\n"
    "       pilgrim-guide-report --json FILE\n"
    "       pilgrim-guide-report --help | --version\n";

constexpr std::string_view kHelp =
    "Summarises what the kiosk's guide told the system journal on one day: how often it\n"
    "started, how many fresh guides began at the cover (after idle time or the exit answer),\n"
    "how often the screen rested, the sections that visitors opened and the screens seen most.\n"
    "It reads the journal with journalctl, which needs root or the systemd-journal group.\n"
    "\n"
    "Options:\n"
    "  --day YYYY-MM-DD  the day to summarise (today unless given)\n"
    "  --unit UNIT       the service whose journal to read (pilgrim-guide-kiosk.service)\n"
    "  --json FILE       read `journalctl -o json` output from FILE (- for standard input)\n"
    "                    instead, and summarise every day in it\n"
    "  --help            show this help and exit\n"
    "  --version         show the version and exit\n";

int refuse(std::string_view message) {
  std::cerr << "pilgrim-guide-report: " << message << "\n" << kUsage;
  return 2;
}

// A day written YYYY-MM-DD that the calendar has.
std::optional<std::chrono::year_month_day> dayOf(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  const auto number = [&](std::size_t from, std::size_t size) {
    return std::stoi(std::string(text.substr(from, size)));
  };
  const std::chrono::year_month_day day{std::chrono::year(number(0, 4)),
                                        std::chrono::month(unsigned(number(5, 2))),
                                        std::chrono::day(unsigned(number(8, 2)))};
  if (!day.ok()) return std::nullopt;
  return day;
}

std::string written(const std::chrono::year_month_day& day) {
  char text[16];
  std::snprintf(text, sizeof(text), "%04d-%02u-%02u", int(day.year()), unsigned(day.month()),
                unsigned(day.day()));
  return text;
}

// A unit name as systemd spells them; nothing that journalctl could take for an option.
bool plausibleUnit(std::string_view unit) {
  if (unit.empty() || unit.front() == '-') return false;
  for (const char c : unit) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') ||
                         std::string_view("@._:-\\").find(c) != std::string_view::npos;
    if (!allowed) return false;
  }
  return true;
}

// Reads journal entries, one a line; false, with the line named, at one that is none.
bool readEntries(std::istream& in, std::string_view source, report::KioskReport& report) {
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (text.empty()) continue;
    try {
      report.add(report::parseJournalLine(text));
    } catch (const report::EntryError& error) {
      std::cerr << "pilgrim-guide-report: " << source << ": line " << number
                << ": not a journal entry: " << error.what() << "\n";
      return false;
    }
  }
  return true;
}

// The day's entries of `unit`, read from journalctl started without a shell.
int summariseFromJournal(const std::chrono::year_month_day& day, const std::string& unit) {
  const std::string since = written(day) + " 00:00:00";
  const std::string until =
      written(std::chrono::year_month_day(std::chrono::sys_days(day) + std::chrono::days(1))) +
      " 00:00:00";
  std::vector<std::string> words{"journalctl", "--no-pager", "--output=json", "--unit", unit,
                                 "--since",    since,        "--until",       until};
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    std::cerr << "pilgrim-guide-report: cannot read the journal\n";
    return 1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "journalctl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    std::cerr << "pilgrim-guide-report: journalctl is not installed\n";
    return 1;
  }
  report::KioskReport report;
  std::string text;
  {
    char buffer[65536];
    ssize_t size = 0;
    while ((size = read(pipeEnds[0], buffer, sizeof(buffer))) > 0) {
      text.append(buffer, static_cast<std::size_t>(size));
    }
    close(pipeEnds[0]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "pilgrim-guide-report: journalctl could not read the journal\n";
    return 1;
  }
  std::istringstream in(text);
  if (!readEntries(in, "journalctl", report)) return 1;
  std::cout << report.text();
  return 0;
}

std::chrono::year_month_day today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {std::chrono::year(local.tm_year + 1900), std::chrono::month(unsigned(local.tm_mon + 1)),
          std::chrono::day(unsigned(local.tm_mday))};
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage << "\n" << kHelp;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "pilgrim-guide-report " PG_VERSION "\n";
    return 0;
  }
  if (!args.empty() && args[0] == "--json") {
    if (args.size() != 2) return refuse("--json needs one FILE");
    report::KioskReport report;
    if (args[1] == "-") {
      if (!readEntries(std::cin, "standard input", report)) return 1;
    } else {
      std::ifstream file{std::string(args[1])};
      if (!file) return refuse("cannot read \"" + std::string(args[1]) + "\"");
      if (!readEntries(file, args[1], report)) return 1;
    }
    std::cout << report.text();
    return 0;
  }
  std::chrono::year_month_day day = today();
  std::string unit = "pilgrim-guide-kiosk.service";
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) return refuse(std::string(args[i]) + " needs a value");
    if (args[i] == "--day") {
      const auto given = dayOf(args[i + 1]);
      if (!given)
        return refuse("--day takes a day as YYYY-MM-DD, not \"" + std::string(args[i + 1]) + "\"");
      day = *given;
    } else if (args[i] == "--unit") {
      if (!plausibleUnit(args[i + 1])) return refuse("--unit takes a unit name");
      unit = std::string(args[i + 1]);
    } else {
      return refuse("unknown option \"" + std::string(args[i]) + "\"");
    }
  }
  return summariseFromJournal(day, unit);
}
