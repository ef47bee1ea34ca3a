// The replay tool as a program: what it refuses, with which status and message, and what it
// quotes of the offending word.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/QuotedWord.h"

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

// Runs `program` with `arguments` (already quoted for the shell) and `input` on standard input,
// or with the shell redirections `streams` for its standard input and output instead.
ToolRun runProgram(const std::string& program, const std::string& arguments,
                   const std::string& input = "", const std::string& streams = "< in > out") {
  const fs::path dir = fs::temp_directory_path() / ("pg-replay-tool-" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "in", std::ios::binary) << input;
  std::ofstream(dir / "out");
  const std::string command =
      "cd '" + dir.string() + "' && '" + program + "' " + arguments + " " + streams + " 2> err";
  const int status = std::system(command.c_str());
  ToolRun run;
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  run.out = contents(dir / "out");
  run.err = contents(dir / "err");
  fs::remove_all(dir);
  return run;
}

ToolRun runTool(const std::string& arguments, const std::string& input = "",
                const std::string& streams = "< in > out") {
  return runProgram(PG_REPLAY_TOOL, arguments, input, streams);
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

INSTANTIATE_TEST_SUITE_P(
    Limits, RefusedScript,
    ::testing::Values(
        Refused{"TickCountOverTheLimit", "tick 1\ntick 2147483647\n",
                "line 2: the tick count 2147483647 is over the limit of 100000"},
        Refused{"DragDurationOverTheLimit", "drag 100,400 900,400 2147483647\n",
                "line 1: the duration 2147483647 is over the limit of 60000"},
        Refused{"NegativeDuration", "drag 100,400 900,400 -1\n",
                "line 1: the duration cannot be negative"},
        Refused{"NulInShotFile", std::string("shot a\0b.png\n", 13),
                "line 1: the file name \"a\\x00b.png\" holds a NUL byte"},
        Refused{"ControlAndInvalidBytes", "\x1b[31m\xff\n",
                "line 1: unknown command \"\\x1B[31m\\xFF\""},
        Refused{"LongWord", "tap 1," + std::string(60'000, '7') + "\n",
                "line 1: \"" + std::string(80, '7') + "…\" (60000 bytes) is not a number"},
        Refused{"LineOverTheLimit", "state\n#" + std::string(65'536, ' ') + "\nstate\n",
                "line 2: the line is longer than the limit of 65536 bytes"},
        Refused{"LastLineOverTheLimit", "tick\n" + std::string(65'537, '#'),
                "line 2: the line is longer than the limit of 65536 bytes"},
        Refused{"CoordinateBeyondTheLimit", "press 1 640,400\nmove 1 1e307,400\n",
                "line 2: the coordinate \"1e307\" is beyond 100000 either way"},
        Refused{"UnknownKeyWithControlBytes", "key \x1b]0;x\x07" + std::string(300, 'a') + "\n",
                "line 1: unknown key \"\\x1B]0;x\\x07" + std::string(74, 'a') +
                    "…\" (306 bytes) (Left Right PageUp PageDown Space Home "
                    "Escape Return Tab BackTab F11)"},
        Refused{"ByteOrderMarkAfterTheFirstLine", "state\n\xEF\xBB\xBFstate\n",
                "line 2: unknown command \"\\uFEFFstate\""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ReplayTool, LongestLinesAreAccepted) {
  const ToolRun run = runTool(
      "", "#" + std::string(65'535, ' ') + "\ntap feh1" + std::string(65'528, ' ') + "\nstate");
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 200);
  EXPECT_NE(run.out.find("\"frame\":2,"), std::string::npos) << run.out.substr(0, 80);
}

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

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadCommandLine,
    ::testing::Values(
        BadArguments{"DirectoryAsScript", ".",
                     "pilgrim-guide-replay: \".\" is a directory, not a SCRIPT"},
        BadArguments{"MissingScript", "no-such.replay",
                     "pilgrim-guide-replay: cannot read \"no-such.replay\": No such file or "
                     "directory"},
        BadArguments{"UnreadableScript", "/proc/self/mem",
                     "pilgrim-guide-replay: cannot read \"/proc/self/mem\": Input/output error"},
        BadArguments{"IdleResetWithControlBytes", "--idle-reset \"$(printf '\\033[2J')\"",
                     "pilgrim-guide-replay: --idle-reset takes a whole number of seconds, not "
                     "\"\\x1B[2J\""},
        BadArguments{
            "LongUnknownOption", "--" + std::string(200, 'x'),
            "pilgrim-guide-replay: unknown option \"--" + std::string(78, 'x') + "…\" (202 bytes)"},
        BadArguments{
            "StoryboardWithoutFile", "--storyboard",
            "pilgrim-guide-replay: --storyboard needs one FILE to write the storyboard to"},
        BadArguments{"UnknownOption", "--frobnicate",
                     "pilgrim-guide-replay: unknown option \"--frobnicate\""},
        BadArguments{"TwoScripts", "a b", "pilgrim-guide-replay: expected at most one SCRIPT"}),
    [](const auto& p) { return std::string(p.param.name); });

// A stream or a file that cannot be read or written says why, once, with status 2; standard
// input and output fail as any script or picture file can, and are reported alike.
struct IoFailure {
  const char* name;
  std::string arguments, script, streams;
  std::string message;  // the whole of standard error
};

void PrintTo(const IoFailure& c, std::ostream* os) { *os << c.name; }

class FailingIo : public ::testing::TestWithParam<IoFailure> {};

TEST_P(FailingIo, IsReportedOnceWithTheSystemsReasonAndStatusTwo) {
  const auto& c = GetParam();
  const ToolRun run = runTool(c.arguments, c.script, c.streams);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, c.message + "\n");
}

constexpr const char* kTwoStates = "tap feh1\nstate\nstate\n";

INSTANTIATE_TEST_SUITE_P(
    Streams, FailingIo,
    ::testing::Values(
        IoFailure{"OutputOnAFullDevice", "", kTwoStates, "< in > /dev/full",
                  "pilgrim-guide-replay: cannot write standard output at line 2: No space "
                  "left on device"},
        IoFailure{"OutputClosed", "", kTwoStates, "< in >&-",
                  "pilgrim-guide-replay: cannot write standard output at line 2: Bad file "
                  "descriptor"},
        IoFailure{"HelpOnAFullDevice", "--help", kTwoStates, "> /dev/full",
                  "pilgrim-guide-replay: cannot write standard output: No space left on "
                  "device"},
        IoFailure{"InputClosed", "", kTwoStates, "<&- > out",
                  "pilgrim-guide-replay: cannot read standard input: Bad file descriptor"},
        IoFailure{"InputADirectory", "", kTwoStates, "< / > out",
                  "pilgrim-guide-replay: cannot read standard input: Is a directory"},
        IoFailure{"InputUnreadable", "", kTwoStates, "< /proc/self/mem > out",
                  "pilgrim-guide-replay: cannot read standard input: Input/output error"}),
    [](const auto& p) { return std::string(p.param.name); });

// /proc/self/mem opened by a shell for a program it then starts reads as nothing at all: the memory
// it named is gone. That is no empty script.
TEST(ReplayTool, RefusesTheMemoryOfAProcessThatIsGoneAsInput) {
  const ToolRun run =
      runProgram("sh", "-c '(\"" PG_REPLAY_TOOL "\" < /proc/self/mem)'", "", "> out");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "pilgrim-guide-replay: cannot read standard input: a file of /proc that gives "
            "nothing, such as the memory of a process that is gone\n");
}

// A picture that cannot be written says so before any long drawing for it.
INSTANTIATE_TEST_SUITE_P(
    Pictures, FailingIo,
    ::testing::Values(
        IoFailure{"ShotOnAFullDevice", "", "shot /dev/full\n", "< in > out",
                  "line 1: cannot write \"/dev/full\": No space left on device"},
        IoFailure{"ShotInAMissingFolder", "", "tick\nshot no-such/a.png\n", "< in > out",
                  "line 2: cannot write \"no-such/a.png\": No such file or directory"},
        IoFailure{"ShotOnAFolder", "", "shot .\n", "< in > out",
                  "line 1: cannot write \".\": Is a directory"},
        IoFailure{"StoryboardOnAFullDevice", "", "storyboard /dev/full\n", "< in > out",
                  "line 1: cannot write \"/dev/full\": No space left on device"},
        IoFailure{"AudioOnAFullDevice", "--audio-out /dev/full", "tick\n", "< in > out",
                  "line 1: cannot write \"/dev/full\": No space left on device"},
        IoFailure{"AudioInAMissingFolder", "--audio-out no-such/a.wav", "tick\n", "< in > out",
                  "pilgrim-guide-replay: cannot write \"no-such/a.wav\": No such file or "
                  "directory"},
        IoFailure{"StoryboardOptionInAMissingFolder", "--storyboard no-such/a.png", "",
                  "< in > out",
                  "pilgrim-guide-replay: cannot write \"no-such/a.png\": No such file or "
                  "directory"}),
    [](const auto& p) { return std::string(p.param.name); });

// The window and report programs quote what they repeat of their command lines as the replay
// tool does.
TEST(OtherPrograms, QuoteTheOptionsTheyRefuse) {
  struct Case {
    std::string program, arguments, message;
  };
  const Case cases[] = {
      {PG_WINDOW_PROGRAM, "\"--$(printf '\\033]0;x\\007')\"",
       "pilgrim-guide: unknown option \"--\\x1B]0;x\\x07\""},
      {PG_WINDOW_PROGRAM, "--" + std::string(100, 'y'),
       "pilgrim-guide: unknown option \"--" + std::string(78, 'y') + "…\" (102 bytes)"},
      {PG_WINDOW_PROGRAM, "--idle-reset \"$(printf 'a\\tb')\"",
       "pilgrim-guide: --idle-reset takes a whole number of seconds, not \"a\\x09b\""},
      {PG_REPORT_PROGRAM, "\"--$(printf '\\033[2J')\" x",
       "pilgrim-guide-report: unknown option \"--\\x1B[2J\""},
      {PG_REPORT_PROGRAM, "--day \"$(printf '\\a')\"",
       "pilgrim-guide-report: --day takes a day as YYYY-MM-DD, not \"\\x07\""},
      {PG_REPORT_PROGRAM, "--json \"$(printf 'no\\tsuch')\"",
       "pilgrim-guide-report: cannot read \"no\\x09such\""},
  };
  for (const auto& c : cases) {
    const ToolRun run = runProgram(c.program, c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
  }
}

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
                                                             std::string escaped;
                                                             for (int i = 0; i < 40; ++i)
                                                               escaped += "\\x01";
                                                             return escaped;
                                                           }() +
                                                           std::string(40, 'y') + "…\" (81 bytes)"},
  };
  for (const auto& c : cases) EXPECT_EQ(session::quotedWord(c.word), c.shown);
}

}  // namespace
