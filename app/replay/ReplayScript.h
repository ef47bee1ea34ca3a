#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/model/Geometry.h"
#include "session/GuideKeys.h"

namespace replay {

// The most ticks one `tick` runs (69 minutes at 24 frames a second) and the longest `drag`, so
// that no single command keeps the tool busy for more than a moment.
inline constexpr int kMaxTicks = 100'000;
inline constexpr int kMaxDragMs = 60'000;
// The farthest a coordinate may lie from the stage's origin either way: far beyond its edges, and
// near enough that no gesture's arithmetic runs out of range.
inline constexpr double kMaxCoordinate = 100'000;

struct TickCommand {
  int count = 1;
};
struct TapPathCommand {
  std::string path;
};
struct TapPointCommand {
  rt::Point at;
};
struct SwipeCommand {
  int offsetX = 0;
};
struct DragCommand {
  rt::Point from;
  rt::Point to;
  int milliseconds = 150;
};
struct KeyCommand {
  session::Key key;
};
// `press ID X,Y`, `move ID X,Y [MS]`, `release ID X,Y`: one finger's part of a gesture. A press
// and a release take no time; a move takes MS milliseconds (default none), on a straight line
// from where the finger was, reported every 16 ms as a touch screen reports it.
struct FingerCommand {
  enum class Kind { Press, Move, Release } kind = Kind::Press;
  int finger = 1;
  rt::Point at;
  int milliseconds = 0;
};
struct StateCommand {};
struct ShotCommand {
  std::string file;
};
struct StoryboardCommand {
  std::string file;
};

using Command =
    std::variant<TickCommand, TapPathCommand, TapPointCommand, SwipeCommand, DragCommand,
                 FingerCommand, KeyCommand, StateCommand, ShotCommand, StoryboardCommand>;

// Whether a command is something a visitor does (a touch, a gesture, a key), as opposed to time
// passing or a look at the state.
bool isInput(const Command& command);

// The finger ids a script may use.
inline constexpr int kMaxFinger = 99;

struct ScriptLine {
  int number = 0;
  Command command;
};

// A fault in a script line: "line N: what is wrong".
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Reads one line; blank lines and `#` comments give nothing. A byte-order mark that opens line 1
// is skipped.
std::optional<Command> parseLine(std::string_view text, int lineNumber);

// Reads a whole script.
std::vector<ScriptLine> parseScript(std::string_view text);

}  // namespace replay
