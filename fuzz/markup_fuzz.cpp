// Any text given to the markup parser, under the default settings and under the settings text
// registration uses, and to the strict reader of the text blocks' format. Neither may crash; a
// parsed tree serialises to text that parses again; an accepted block has the shape the reader
// promises.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "build/MarkupReader.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/ParseError.h"
#include "runtime/markup/Parser.h"

namespace {

rt::markup::Settings registrationSettings() {
  rt::markup::Settings settings;
  settings.ignoreProcessingInstructions = false;
  settings.ignoreWhitespace = false;
  settings.prettyPrinting = false;
  return settings;
}

void parseAndReparse(std::string_view text, const rt::markup::Settings& settings) {
  rt::markup::Parser::setSettings(settings);
  std::shared_ptr<const rt::markup::Document> document;
  try {
    document = rt::markup::Document::parse(text);
  } catch (const rt::markup::ParseError&) {
    return;
  }
  const std::string written = document->serialize();
  try {
    rt::markup::Document::parse(written);
  } catch (const rt::markup::ParseError&) {
    __builtin_trap();  // the parser's own output must read back
  }
}

void checkReading(std::string_view text) {
  const auto reading = guide::readMarkup("fuzz", text);
  if (!reading.ok()) return;
  const auto& paragraphs = reading.facts.paragraphs;
  if (paragraphs.empty() || paragraphs.size() > 4) __builtin_trap();
  for (const auto& paragraph : paragraphs) {
    if (paragraph.runs.empty() || paragraph.runs.size() > 5) __builtin_trap();
    for (const auto& run : paragraph.runs) {
      if (run.effective.size() != 15) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  parseAndReparse(text, rt::markup::Settings{});
  parseAndReparse(text, registrationSettings());
  rt::markup::Parser::setSettings(rt::markup::Settings{});
  checkReading(text);
  return 0;
}
