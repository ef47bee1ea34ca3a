#pragma once

#include <string_view>

namespace rt {

// What the guide asks of the operating system. The window program implements it for real; tests
// and the replay tool record the requests instead.
class System {
 public:
  virtual ~System() = default;
  // Ends the whole application at once with `status`.
  virtual void exitApplication(int status) = 0;
  // Opens `url` in the system's browser; `window` names the browser window ("_blank" for a new
  // one). Whether a browser could be opened is not reported.
  virtual void openUrl(std::string_view url, std::string_view window) = 0;
};

}  // namespace rt
