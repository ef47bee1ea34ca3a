// Every state line is one strict JSON text, whatever the fingers did: the replay tool refuses
// coordinates beyond its limit, and the state itself writes a number that is not finite as null.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "fixtures/StrictJson.h"
#include "replay/Replayer.h"

namespace {

using testing_support::StrictJson;

TEST(StrictJson, TellsValidTextsFromInvalidOnes) {
  for (const char* valid :
       {"{}", "[1,-0.5,2e-3,true,false,null]", R"({"a":{"b":["\u00e9\n"]}})", " 0 "}) {
    EXPECT_EQ(StrictJson::problem(valid), "") << valid;
  }
  for (const char* invalid : {"{\"offset\":inf}", "[nan]", "[01]", "[1.]", "{\"a\" 1}", "[1,]",
                              "\"\x01\"", "\"\\x\"", "{} {}", "", "[\"a]"}) {
    EXPECT_NE(StrictJson::problem(invalid), "") << invalid;
  }
}

// A finger held where the rubber band stretches, taken far beyond the stage, by the tool's own
// input paths and, past the script's limits, straight through the commands.
TEST(StateJson, IsStrictJsonWhereverAFingerGoes) {
  const double far[] = {1e5,
                        -1e5,
                        1e307,
                        -1e307,
                        std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::lowest()};
  for (const double x : far) {
    replay::Replayer replayer;
    std::ostringstream out;
    const auto run = [&](replay::Command command) { replayer.run({1, std::move(command)}, out); };
    run(replay::TapPathCommand{"feh1"});
    run(replay::TickCommand{12});
    run(replay::FingerCommand{replay::FingerCommand::Kind::Press, 1, {640, 400}});
    run(replay::FingerCommand{replay::FingerCommand::Kind::Move, 1, {x, 400}});
    run(replay::StateCommand{});
    run(replay::TickCommand{3});
    run(replay::FingerCommand{replay::FingerCommand::Kind::Move, 1, {x, x}});
    run(replay::StateCommand{});
    run(replay::FingerCommand{replay::FingerCommand::Kind::Release, 1, {x, x}});
    run(replay::StateCommand{});
    std::istringstream lines(out.str());
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
      EXPECT_EQ(StrictJson::problem(line), "") << x << ": " << line.substr(0, 200);
    }
    EXPECT_EQ(count, 3);
  }
}

}  // namespace
