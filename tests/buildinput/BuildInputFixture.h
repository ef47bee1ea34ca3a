#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace buildinput {

// A fault that a build input was refused with, as the build says it: "FILE:LINE: MESSAGE".
struct Refusal {
  std::string file;
  int line = 0;
  std::string message;

  std::string said() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// A markup line of the text blocks' format that the strict reader accepts.
const std::string& goodMarkup();

// The text of a file of the source tree.
std::string sourceFile(std::string_view path);

// `text` with the whole line `line` (without its newline) replaced by `replacement`; an empty
// replacement with `remove` set takes the line out. Fails the test when the line is not there.
std::string withLine(const std::string& text, std::string_view line, std::string_view replacement,
                     bool remove = false);

// The number (from 1) of the line of `text` that equals `line`, or 0.
int lineOf(const std::string& text, std::string_view line);

// The first fault that the checks of the build find in a layout source, read with the build's own
// catalogue, as pg-check reads it; none when it passes.
std::optional<Refusal> layoutRefusal(const std::string& layoutSource);

// The first fault of a catalogue text: its form, then the markup of each block.
std::optional<Refusal> catalogueRefusal(const std::string& catalogueText);

// The first fault of an about texts file: its form and names, then the markup of each block.
std::optional<Refusal> aboutRefusal(const std::string& aboutText);

}  // namespace buildinput
