#pragma once

namespace rt::markup {

// The markup parser's process-wide options, read and restored as one value.
struct Settings {
  bool ignoreComments = true;
  bool ignoreProcessingInstructions = true;
  // Drops whitespace-only text and trims whitespace at both ends of every text.
  bool ignoreWhitespace = true;
  bool prettyPrinting = true;
  int prettyIndent = 2;

  bool operator==(const Settings&) const = default;
};

}  // namespace rt::markup
