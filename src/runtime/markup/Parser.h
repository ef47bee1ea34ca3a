#pragma once

#include "runtime/markup/Settings.h"

namespace rt::markup {

// Holds the options that every parse and serialisation of the process uses. They are process-wide
// and unguarded: one thread at a time builds and runs guides, and only that thread parses or
// serialises markup (the window's start-up thread builds the first guide while the main thread
// opens the window and parses nothing; the draw-ahead thread draws pictures only; see
// docs/ARCHITECTURE.md, "Threads"). Code that changes an option holds a SettingsRestorer, which
// restores the settings on every path.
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

// Saves the parser's settings when made and restores them when the guarded region is left, by
// either path.
class SettingsRestorer {
 public:
  SettingsRestorer() : saved_(Parser::settings()) {}
  ~SettingsRestorer() { Parser::setSettings(saved_); }
  SettingsRestorer(const SettingsRestorer&) = delete;
  SettingsRestorer& operator=(const SettingsRestorer&) = delete;

 private:
  Settings saved_;
};

}  // namespace rt::markup
