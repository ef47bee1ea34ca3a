#include "replay/ReplayScript.h"

#include <cmath>

#include "replay/Quoted.h"
#include "runtime/model/Words.h"

namespace replay {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// `what` opens the error message, so callers pass a noun phrase such as "the offset".
int integer(std::string_view word, int line, std::string_view what) {
  auto value = rt::parseWholeNumber(word);
  if (!value) {
    throw ScriptError(line, std::string(what) + " must be a whole number, not " + quotedWord(word));
  }
  return *value;
}

double real(std::string_view word, int line) {
  auto value = rt::parseNumber(word);
  if (!value) throw ScriptError(line, quotedWord(word) + " is not a number");
  return *value;
}

double coordinate(std::string_view word, int line) {
  const double value = real(word, line);
  if (std::abs(value) > kMaxCoordinate) {
    throw ScriptError(line, "the coordinate " + quotedWord(word) + " is beyond " +
                                std::to_string(static_cast<int>(kMaxCoordinate)) + " either way");
  }
  return value;
}

std::optional<rt::Point> point(std::string_view word, int line) {
  auto comma = word.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return rt::Point{coordinate(word.substr(0, comma), line),
                   coordinate(word.substr(comma + 1), line)};
}

rt::Point requirePoint(std::string_view word, int line) {
  auto p = point(word, line);
  if (!p) throw ScriptError(line, "expected X,Y, not " + quotedWord(word));
  return *p;
}

// Both limits include the verb itself, so "tick [N]" is 1 to 2 words. It must run before w[1] and
// later words are read, as nothing else guards those indexes.
void arity(const std::vector<std::string_view>& w, std::size_t min, std::size_t max, int line,
           std::string_view form) {
  if (w.size() < min || w.size() > max) {
    throw ScriptError(line, "expected \"" + std::string(form) + "\"");
  }
}

// A count or duration up to `limit`: larger ones would keep one command running for minutes.
int bounded(std::string_view word, int line, std::string_view what, int limit) {
  const int value = integer(word, line, what);
  if (value < 0) throw ScriptError(line, std::string(what) + " cannot be negative");
  if (value > limit) {
    throw ScriptError(line, std::string(what) + " " + std::to_string(value) +
                                " is over the limit of " + std::to_string(limit));
  }
  return value;
}

// A file to write: the operating system would cut its name short at a NUL byte.
std::string fileName(std::string_view word, int line) {
  if (word.find('\0') != std::string_view::npos) {
    throw ScriptError(line, "the file name " + quotedWord(word) + " holds a NUL byte");
  }
  return std::string(word);
}

}  // namespace

std::optional<Command> parseLine(std::string_view text, int line) {
  if (line == 1 && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const auto w = rt::splitWords(text);
  if (w.empty()) return std::nullopt;
  const std::string_view verb = w[0];
  if (verb == "tick") {
    arity(w, 1, 2, line, "tick [N]");
    TickCommand tick;
    if (w.size() == 2) tick.count = bounded(w[1], line, "the tick count", kMaxTicks);
    return tick;
  }
  if (verb == "tap") {
    arity(w, 2, 2, line, "tap TARGET or tap X,Y");
    if (w[1].find(',') != std::string_view::npos) return TapPointCommand{requirePoint(w[1], line)};
    return TapPathCommand{std::string(w[1])};
  }
  if (verb == "swipe") {
    arity(w, 2, 2, line, "swipe DX");
    return SwipeCommand{integer(w[1], line, "the offset")};
  }
  if (verb == "drag") {
    arity(w, 3, 4, line, "drag X1,Y1 X2,Y2 [MS]");
    DragCommand drag{requirePoint(w[1], line), requirePoint(w[2], line)};
    if (w.size() == 4) drag.milliseconds = bounded(w[3], line, "the duration", kMaxDragMs);
    return drag;
  }
  if (verb == "key") {
    arity(w, 2, 2, line, "key NAME");
    auto key = session::keyNamed(w[1]);
    if (!key) {
      throw ScriptError(line, "unknown key " + quotedWord(w[1]) +
                                  " (Left Right PageUp PageDown Space Home Escape Return Tab "
                                  "BackTab F11)");
    }
    return KeyCommand{*key};
  }
  if (verb == "press" || verb == "move" || verb == "release") {
    if (verb == "move") {
      arity(w, 3, 4, line, "move ID X,Y [MS]");
    } else {
      arity(w, 3, 3, line, std::string(verb) + " ID X,Y");
    }
    FingerCommand finger;
    finger.kind = verb == "press"  ? FingerCommand::Kind::Press
                  : verb == "move" ? FingerCommand::Kind::Move
                                   : FingerCommand::Kind::Release;
    finger.finger = integer(w[1], line, "the finger");
    if (finger.finger < 0 || finger.finger > kMaxFinger) {
      throw ScriptError(line, "the finger is a number from 0 to " + std::to_string(kMaxFinger));
    }
    finger.at = requirePoint(w[2], line);
    if (w.size() == 4) finger.milliseconds = bounded(w[3], line, "the duration", kMaxDragMs);
    return finger;
  }
  if (verb == "state") {
    arity(w, 1, 1, line, "state");
    return StateCommand{};
  }
  if (verb == "shot") {
    arity(w, 2, 2, line, "shot FILE");
    return ShotCommand{fileName(w[1], line)};
  }
  if (verb == "storyboard") {
    arity(w, 2, 2, line, "storyboard FILE");
    return StoryboardCommand{fileName(w[1], line)};
  }
  throw ScriptError(line, "unknown command " + quotedWord(verb));
}

// Works by exclusion: an alternative added to Command counts as input until it is listed here.
bool isInput(const Command& command) {
  return !std::holds_alternative<TickCommand>(command) &&
         !std::holds_alternative<StateCommand>(command) &&
         !std::holds_alternative<ShotCommand>(command) &&
         !std::holds_alternative<StoryboardCommand>(command);
}

std::vector<ScriptLine> parseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Counted before parsing and for blank lines too, so the numbers in errors match those an
    // editor shows.
    ++number;
    if (auto command = parseLine(text.substr(pos, end - pos), number)) {
      lines.push_back({number, std::move(*command)});
    }
    // Steps over the newline. A text ending in one gives no extra line: for "tick\n" the end is 4
    // and pos becomes 5, the size, which stops the loop.
    pos = end + 1;
  }
  return lines;
}

}  // namespace replay
