// Any text given to the replay tool's script reader: it either reads every line or refuses with
// "line N: ..." for a line N of the text; it never crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "replay/ReplayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  try {
    const auto script = replay::parseScript(text);
    int previous = 0;
    for (const auto& line : script) {
      if (line.number <= previous || line.number > lines) __builtin_trap();
      previous = line.number;
    }
  } catch (const replay::ScriptError& error) {
    if (error.line() < 1 || error.line() > lines) __builtin_trap();
  }
  return 0;
}
