#include "replay/ReplayScript.h"

#include "runtime/layout/Words.h"

namespace replay {
namespace {

int integer(std::string_view word, int line, std::string_view what) {
  auto value = rt::parseWholeNumber(word);
  if (!value) {
    throw ScriptError(
        line, std::string(what) + " must be a whole number, not \"" + std::string(word) + "\"");
  }
  return *value;
}

double real(std::string_view word, int line) {
  auto value = rt::parseNumber(word);
  if (!value) throw ScriptError(line, "\"" + std::string(word) + "\" is not a number");
  return *value;
}

std::optional<rt::Point> point(std::string_view word, int line) {
  auto comma = word.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return rt::Point{real(word.substr(0, comma), line), real(word.substr(comma + 1), line)};
}

rt::Point requirePoint(std::string_view word, int line) {
  auto p = point(word, line);
  if (!p) throw ScriptError(line, "expected X,Y, not \"" + std::string(word) + "\"");
  return *p;
}

void arity(const std::vector<std::string_view>& w, std::size_t min, std::size_t max, int line,
           std::string_view form) {
  if (w.size() < min || w.size() > max) {
    throw ScriptError(line, "expected \"" + std::string(form) + "\"");
  }
}

}  // namespace

std::optional<Command> parseLine(std::string_view text, int line) {
  const auto w = rt::splitWords(text);
  if (w.empty()) return std::nullopt;
  const std::string_view verb = w[0];
  if (verb == "tick") {
    arity(w, 1, 2, line, "tick [N]");
    TickCommand tick;
    if (w.size() == 2) tick.count = integer(w[1], line, "the tick count");
    if (tick.count < 0) throw ScriptError(line, "the tick count cannot be negative");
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
    if (w.size() == 4) drag.milliseconds = integer(w[3], line, "the duration");
    if (drag.milliseconds < 0) throw ScriptError(line, "the duration cannot be negative");
    return drag;
  }
  if (verb == "state") {
    arity(w, 1, 1, line, "state");
    return StateCommand{};
  }
  if (verb == "shot") {
    arity(w, 2, 2, line, "shot FILE");
    return ShotCommand{std::string(w[1])};
  }
  if (verb == "storyboard") {
    arity(w, 2, 2, line, "storyboard FILE");
    return StoryboardCommand{std::string(w[1])};
  }
  throw ScriptError(line, "unknown command \"" + std::string(verb) + "\"");
}

std::vector<ScriptLine> parseScript(std::string_view text) {
  std::vector<ScriptLine> lines;
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    if (auto command = parseLine(text.substr(pos, end - pos), number)) {
      lines.push_back({number, std::move(*command)});
    }
    pos = end + 1;
  }
  return lines;
}

}  // namespace replay
