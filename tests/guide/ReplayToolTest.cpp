// The replay tool as a program: what it refuses, with which status and message, and what it
// quotes of the offending word.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay/Quoted.h"

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the tool did not exit by itself, for example when a signal ended it, so
// such a run matches no expected exit status.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the tool with `arguments` (already quoted for the shell) and `input` on standard input.
ToolRun runTool(const std::string& arguments, const std::string& input = "") {
  // The process id keeps test programs that run at the same time out of each other's files. Within
  // one program the runs follow one another and reuse the name.
  const fs::path dir = fs::temp_directory_path() / ("pg-replay-tool-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the input is complete on disk
  // before the shell opens it.
  std::ofstream(dir / "in", std::ios::binary) << input;
  // Changing the directory first lets in, out and err be plain names, and makes relative paths in
  // the arguments resolve in the scratch directory too.
  const std::string command =
      "cd '" + dir.string() + "' && '" PG_REPLAY_TOOL "' " + arguments + " < in > out 2> err";
  const int status = std::system(command.c_str());
  ToolRun run;
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = contents(dir / "out");
  run.err = contents(dir / "err");
  // Both outputs have to be read before this removes them.
  fs::remove_all(dir);
  return run;
}

struct Refused {
  const char* name;
  std::string script;
  std::string message;  // the whole first line on standard error
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedScript : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedScript, StopsWithStatusTwoAndTheLineThatIsWrong) {
  const auto& c = GetParam();
  const ToolRun run = runTool("", c.script);
  EXPECT_EQ(run.status, 2);
  // Only the first line is compared; without a newline find gives npos and substr takes the whole
  // text.
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  // Bounds the whole of standard error, so a huge word in the script cannot be echoed in full.
  EXPECT_LE(run.err.size(), 300u);
}

// The script with a NUL needs its length, 13 bytes with the newline, because a plain literal would
// end at the NUL. In LongWord the argument has 10,000,000 digits, of which the message shows 80
// followed by the full size.
INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedScript,
    ::testing::Values(Refused{"TickCountOverTheLimit", "tick 1\ntick 2147483647\n",
                              "line 2: the tick count 2147483647 is over the limit of 100000"},
                      Refused{"DragDurationOverTheLimit", "drag 100,400 900,400 2147483647\n",
                              "line 1: the duration 2147483647 is over the limit of 60000"},
                      Refused{"NegativeDuration", "drag 100,400 900,400 -1\n",
                              "line 1: the duration cannot be negative"},
                      Refused{"NulInShotFile", std::string("shot a\0b.png\n", 13),
                              "line 1: the file name \"a\\x00b.png\" holds a NUL byte"},
                      Refused{"ControlAndInvalidBytes", "\x1b[31m\xff\n",
                              "line 1: unknown command \"\\x1B[31m\\xFF\""},
                      Refused{"LongWord", "tap 1," + std::string(10'000'000, '7') + "\n",
                              "line 1: \"" + std::string(80, '7') +
                                  "…\" (10000000 bytes) is not a number"},
                      Refused{"ByteOrderMarkAfterTheFirstLine", "state\n\xEF\xBB\xBFstate\n",
                              "line 2: unknown command \"\\uFEFFstate\""}),
    [](const auto& p) { return std::string(p.param.name); });

// Uses exactly the two limits named in the refusals above, 100000 and 60000, so a limit that
// excluded its own value would fail here. The state still reads tick 100000 after the drag.
TEST(ReplayTool, LongestRunsAreAccepted) {
  const ToolRun run = runTool("", "tick 100000\ndrag 100,400 900,400 60000\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("{\"tick\":100000,", 0), 0u) << run.out.substr(0, 80);
}

// Frame 2 in the output shows that the tap on the first line was carried out, not merely that the
// mark raised no error. On a later line the same mark makes the command unknown, as the table
// above expects.
TEST(ReplayTool, SkipsAByteOrderMarkThatOpensTheScript) {
  const ToolRun run = runTool("", "\xEF\xBB\xBFtap feh1\nstate\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"frame\":2,"), std::string::npos) << run.out.substr(0, 80);
}

struct BadArguments {
  const char* name;
  std::string arguments;
  std::string message;
};

void PrintTo(const BadArguments& c, std::ostream* os) { *os << c.name; }

class BadCommandLine : public ::testing::TestWithParam<BadArguments> {};

TEST_P(BadCommandLine, IsRefusedWithStatusTwoAndWhatIsMissing) {
  const auto& c = GetParam();
  const ToolRun run = runTool(c.arguments);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  // A refused command line must leave standard output empty, so nothing may be printed before the
  // arguments are checked.
  EXPECT_EQ(run.out, "");
}

// The arguments reach the shell as they stand, so "a b" arrives as two words. The dot names the
// scratch directory, which holds no file called no-such.replay.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::Values(
        BadArguments{"DirectoryAsScript", ".",
                     "pilgrim-guide-replay: \".\" is a directory, not a SCRIPT"},
        BadArguments{"MissingScript", "no-such.replay",
                     "pilgrim-guide-replay: cannot read \"no-such.replay\""},
        BadArguments{
            "StoryboardWithoutFile", "--storyboard",
            "pilgrim-guide-replay: --storyboard needs one FILE to write the storyboard to"},
        BadArguments{"UnknownOption", "--frobnicate",
                     "pilgrim-guide-replay: unknown option \"--frobnicate\""},
        BadArguments{"TwoScripts", "a b", "pilgrim-guide-replay: expected at most one SCRIPT"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(QuotedWord, KeepsPersianAndEscapesWhatATerminalWouldObey) {
  struct Case {
    std::string word, shown;
  };
  const Case cases[] = {
      {"feh1", "\"feh1\""},
      {"راهنما/\xE2\x80\x8C", "\"راهنما/\xE2\x80\x8C\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {std::string("\0\t\x7f", 3), "\"\\x00\\x09\\x7F\""},
      {"\xC2\x9B"
       "2J",
       "\"\\xC2\\x9B2J\""},                                       // a C1 control character
      {"\xC0\xAF\xED\xA0\x80", "\"\\xC0\\xAF\\xED\\xA0\\x80\""},  // overlong, surrogate
      {"\xE2\x82", "\"\\xE2\\x82\""},                             // cut short
      {"\xE2\x80\xAE"
       "ab\xEF\xBB\xBF",
       "\"\\u202Eab\\uFEFF\""},  // a direction override, a BOM
      {std::string(80, 'x'), "\"" + std::string(80, 'x') + "\""},
      {std::string(40, '\x01') + std::string(41, 'y'), "\"" +
                                                           [] {
                                                             // The cut counts the word's own bytes, not the
                                                             // escaped text: 40 control bytes become 160
                                                             // characters, and there is still room for 40 of the
                                                             // 41 letters.
                                                             std::string escaped;
                                                             for (int i = 0; i < 40; ++i)
                                                               escaped += "\\x01";
                                                             return escaped;
                                                           }() +
                                                           std::string(40, 'y') + "…\" (81 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(replay::quotedWord(c.word), c.shown);
}

}  // namespace
