// Runs every replay case under tests/data/replay: a script in the replay tool's language with
// `expect` lines that check the live state at that point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "guide/ReplayExpectations.h"
#include "session/SessionOptions.h"

namespace {

namespace fs = std::filesystem;

// Returns the file names without their extension, which the test adds again. A directory is listed
// in no fixed order, so the sort keeps the tests in the same order everywhere.
std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(PG_TEST_DATA_DIR) / "replay")) {
    if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class ReplayCase : public ::testing::TestWithParam<std::string> {};

// A case may begin with `options ...`: the replay tool's command-line options for its guide.
session::SessionOptions optionsOf(const std::string& line) {
  std::istringstream words(line);
  // The views in args point into these strings, so owned must be filled completely before args is
  // made and must not change afterwards. The first word is options itself and is left out of args.
  std::vector<std::string> owned;
  for (std::string word; words >> word;) owned.push_back(word);
  const std::vector<std::string_view> args(owned.begin() + 1, owned.end());
  session::SessionOptions options;
  for (std::size_t i = 0; i < args.size();) {
    // The result is the number of words the option took up. At 0 the index would stay where it is,
    // so without the exception the loop would not end.
    const std::size_t used = session::readSessionOption(args, i, options);
    if (used == 0) throw session::OptionError("unknown option " + std::string(args[i]));
    i += used;
  }
  return options;
}

TEST_P(ReplayCase, MeetsEveryExpectation) {
  const fs::path file = fs::path(PG_TEST_DATA_DIR) / "replay" / (GetParam() + ".replay");
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  std::unique_ptr<replay::Replayer> replayer;
  std::ostringstream out;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Blank lines and comments count too, so messages give the line as an editor shows it.
    ++number;
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] == '#') continue;
    // The replayer is made at the first line that is neither blank nor a comment, and only there
    // can options still shape it. Further down, an options line goes to parseLine like any other
    // command.
    if (!replayer) {
      const bool given = text.compare(first, 8, "options ") == 0;
      replayer = std::make_unique<replay::Replayer>(given ? optionsOf(text.substr(first))
                                                          : session::SessionOptions{});
      if (given) continue;
    }
    if (text.compare(first, 7, "expect ") == 0) {
      for (const auto& problem :
           testing_support::checkExpectations(*replayer, text.substr(first + 7))) {
        // This does not end the test, so later expectations of the same case are still checked.
        ADD_FAILURE() << file.filename().string() << ":" << number << ": " << problem;
      }
      continue;
    }
    auto command = replay::parseLine(text, number);
    if (command) replayer->run({number, std::move(*command)}, out);
  }
}

// The file stem becomes the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scripts, ReplayCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& p) { return p.param; });

}  // namespace
