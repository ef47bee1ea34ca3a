#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "window/EnvironmentOverride.h"

namespace window {

// While it lives, D-Bus finds the session bus only where one runs: at the address the desktop
// gives, or else at the user's bus in the runtime directory, where the login manager starts it.
// Left to itself, SDL's D-Bus library would otherwise try to launch a bus of its own for the
// display (a process to start and wait for, and on some systems a daemon left running), which a
// kiosk guide has no use for. Without a bus, SDL keeps the screen saver off through the X
// server's own extension instead. The environment is as it was afterwards, so that a browser the
// guide starts finds the user's own settings.
class NoSessionBusLaunch {
 public:
  NoSessionBusLaunch();

  // The address of the user's bus in `runtimeDirectory`, escaped as D-Bus addresses are.
  static std::string userBusAddress(std::string_view runtimeDirectory);

 private:
  // Set only where the desktop gives no address; an empty one counts as none, as it does for
  // D-Bus, and is put back as it was.
  std::optional<EnvironmentOverride> address_;
};

}  // namespace window
