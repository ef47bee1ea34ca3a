// The kiosk report: journalctl's JSON lines read field by field, and a day's summary of a short
// recorded kiosk run (tests/data/report/kiosk-run.json, made by record-kiosk-run.sh beside it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "report/JournalEntry.h"
#include "report/KioskReport.h"

namespace {

struct FieldCase {
  const char* line;
  const char* field;
  std::string value;
};

TEST(JournalEntry, ReadsEveryKindOfValueThatJournalctlWrites) {
  const FieldCase cases[] = {
      {R"({"PG_EVENT":"section"})", "PG_EVENT", "section"},
      {R"({ "A" : "x" , "B":"y" })", "B", "y"},
      {R"({"M":"a \"quoted\" \\ back\/slash\n"})", "M", "a \"quoted\" \\ back/slash\n"},
      {R"({"T":"\u0631\u0627\u0647"})", "T", "راه"},
      {R"({"E":"\ud83d\ude00"})", "E", "\xF0\x9F\x98\x80"},
      {"{\"T\":\"راه زیارت\"}", "T", "راه زیارت"},
      // A value with bytes that are no text comes as an array of them.
      {R"({"MESSAGE":[104,105,10]})", "MESSAGE", "hi\n"},
      {R"({"MESSAGE":[]})", "MESSAGE", ""},
      {R"({"BIG":null})", "BIG", ""},
      {R"({"N":1798905474379863})", "N", "1798905474379863"},
  };
  for (const auto& c : cases) {
    const report::JournalEntry entry = report::parseJournalLine(c.line);
    EXPECT_EQ(report::fieldOf(entry, c.field), c.value) << c.line;
  }
}

TEST(JournalEntry, RefusesWhatIsNoEntryAndSaysWhere) {
  const char* const lines[] = {
      "",
      "[1,2]",
      R"({"A":"x")",
      R"({"A":"x",})",
      R"({"A" "x"})",
      R"({"A":x})",
      R"({"A":"\q"})",
      R"({"A":"\ud83d"})",
      R"({"A":[256]})",
      R"({"A":"x"} {})",
      "{\"A\":\"a\tb\"}",
  };
  for (const char* line : lines) {
    EXPECT_THROW(report::parseJournalLine(line), report::EntryError) << line;
  }
  try {
    report::parseJournalLine(R"({"A":"x",)");
    FAIL();
  } catch (const report::EntryError& error) {
    EXPECT_EQ(std::string(error.what()), "at character 10: expected '\"'");
  }
}

// Journal times are written in the local day; the fixture's day is read in UTC.
class InUtc : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* zone = std::getenv("TZ");
    if (zone) saved_ = zone;
    hadZone_ = zone != nullptr;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::string saved_;
  bool hadZone_ = false;
};

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(InUtc, SummarisesARecordedKioskRun) {
  std::ifstream in(std::string(PG_TEST_DATA_DIR) + "/report/kiosk-run.json");
  ASSERT_TRUE(in);
  report::KioskReport report;
  for (std::string line; std::getline(in, line);) report.add(report::parseJournalLine(line));
  EXPECT_EQ(report.text(), readFile(std::string(PG_TEST_DATA_DIR) + "/report/kiosk-run.txt"));
}

TEST_F(InUtc, CountsEachDayApartAndPassesOverOtherEntries) {
  report::KioskReport report;
  const long long day = 86'400'000'000;
  const long long noon = 1798900000000000 / day * day + day / 2;
  const auto at = [](long long when, const std::string& fields) {
    return report::parseJournalLine("{\"__REALTIME_TIMESTAMP\":\"" + std::to_string(when) + "\"" +
                                    fields + "}");
  };
  report.add(at(noon, R"(,"PG_EVENT":"start")"));
  report.add(at(noon, R"(,"PG_EVENT":"reset","PG_REASON":"exit")"));
  report.add(at(noon, R"(,"PG_EVENT":"reset","PG_REASON":"idle")"));
  report.add(at(noon + 1, R"(,"PG_EVENT":"reset","PG_REASON":"idle")"));
  // cage's own lines and entries of other programs carry no event.
  report.add(at(noon, R"(,"MESSAGE":"00:00:00.001 [wlr] [backend/drm/drm.c:123] ...")"));
  report.add(at(noon + day, R"(,"PG_EVENT":"listen")"));
  report.add(at(noon + day, R"(,"PG_EVENT":"warning","MESSAGE":"text block not drawn")"));
  report.add(report::parseJournalLine(R"({"PG_EVENT":"start"})"));
  ASSERT_EQ(report.days().size(), 2u);
  const report::DaySummary& first = report.days().begin()->second;
  EXPECT_EQ(first.starts, 1);
  EXPECT_EQ(first.exitRestarts, 1);
  EXPECT_EQ(first.idleResets, 2);
  const report::DaySummary& second = report.days().rbegin()->second;
  EXPECT_EQ(second.starts, 0);
  EXPECT_EQ(second.listens, 1);
  EXPECT_EQ(second.warnings, 1);
  EXPECT_EQ(report.days().rbegin()->first, report::localDay(noon + day));
}

}  // namespace
