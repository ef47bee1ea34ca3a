#pragma once

#include <optional>
#include <string>
#include <vector>

#include "runtime/system/System.h"

namespace rt {

// Records exit and open requests; never opens a browser and never ends the process.
class RecordingSystem : public System {
 public:
  void exitApplication(int status) override {
    if (!exitStatus) exitStatus = status;
  }
  void openUrl(std::string_view url, std::string_view window) override {
    opened.emplace_back(url);
    windows.emplace_back(window);
  }

  std::optional<int> exitStatus;
  std::vector<std::string> opened;
  std::vector<std::string> windows;
};

}  // namespace rt
