// Any text given to the replay tool, read and run: every command either runs or is refused with
// "line N: ..." for a line N of the text, the state still answers afterwards, and nothing crashes.
// Counts and durations are capped below the tool's own limits, `shot` draws the stage without
// writing it, and `storyboard` is left out, so that one input runs in a moment.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <variant>
#include <vector>

#include "replay/Replayer.h"

namespace {

constexpr int kMaxTicks = 48;
constexpr int kMaxDragMs = 2000;
constexpr std::size_t kMaxCommands = 64;
constexpr int kMaxShots = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::vector<replay::ScriptLine> script;
  try {
    script = replay::parseScript(text);
  } catch (const replay::ScriptError& error) {
    if (error.line() < 1 || error.line() > lines) __builtin_trap();
    return 0;
  }
  if (script.size() > kMaxCommands) script.resize(kMaxCommands);
  replay::Replayer replayer;
  std::ostringstream out;
  int shots = 0;
  for (auto& line : script) {
    if (auto* tick = std::get_if<replay::TickCommand>(&line.command)) {
      tick->count = std::min(tick->count, kMaxTicks);
    } else if (auto* drag = std::get_if<replay::DragCommand>(&line.command)) {
      drag->milliseconds = std::min(drag->milliseconds, kMaxDragMs);
    } else if (std::holds_alternative<replay::ShotCommand>(line.command)) {
      if (++shots <= kMaxShots && !replayer.shot().pixels) __builtin_trap();
      continue;
    } else if (std::holds_alternative<replay::StoryboardCommand>(line.command)) {
      continue;
    }
    try {
      replayer.run(line, out);
    } catch (const replay::ScriptError& error) {
      if (error.line() != line.number) __builtin_trap();
      break;
    }
  }
  if (replayer.stateJson().rfind("{\"tick\":", 0) != 0) __builtin_trap();
  return 0;
}
