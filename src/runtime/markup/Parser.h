#pragma once

#include "runtime/markup/Settings.h"

namespace rt::markup {

// Holds the options that every parse and serialisation of the process uses. The program runs on
// one thread; code that changes an option saves settings() first and restores it with
// setSettings() on every path.
class Parser {
 public:
  static Settings settings();
  static void setSettings(const Settings& settings);

  static void setIgnoreComments(bool ignore);
  static void setIgnoreProcessingInstructions(bool ignore);
  static void setIgnoreWhitespace(bool ignore);
  static void setPrettyPrinting(bool pretty);
  static void setPrettyIndent(int spaces);

 private:
  static Settings& current();
};

}  // namespace rt::markup
