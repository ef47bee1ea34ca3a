#pragma once

#include <optional>
#include <string>

namespace window {

// One environment variable set to a value of its own while this lives, and put back as it was
// (or unset again) afterwards.
class EnvironmentOverride {
 public:
  EnvironmentOverride(std::string name, const std::string& value);
  ~EnvironmentOverride();
  EnvironmentOverride(const EnvironmentOverride&) = delete;
  EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

}  // namespace window
