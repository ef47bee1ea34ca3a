#pragma once

#include "window/EnvironmentOverride.h"

namespace window {

// While it lives, the X input method that SDL opens finds an empty compose table instead of
// reading and parsing the locale's, some thousands of lines: the guide takes no typed text, only
// taps, swipes and a few keys, and its window comes up sooner. The environment is as it was
// afterwards, so that a browser the guide starts composes as the user's own settings say.
class NoComposeTable {
 public:
  NoComposeTable() : composeFile_("XCOMPOSEFILE", "/dev/null") {}

 private:
  EnvironmentOverride composeFile_;
};

}  // namespace window
