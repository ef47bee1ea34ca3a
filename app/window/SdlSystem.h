#pragma once

#include <optional>

#include "runtime/system/System.h"

namespace window {

// The operating system as the window program meets it: ending the application ends the window's
// loop, and the process exits with the status asked for; a web address goes to the desktop's
// browser through SDL, never through a shell.
class SdlSystem : public rt::System {
 public:
  void exitApplication(int status) override;
  void openUrl(std::string_view url, std::string_view window) override;

  std::optional<int> exitStatus() const { return exitStatus_; }

 private:
  std::optional<int> exitStatus_;
};

}  // namespace window
