/*
 * Saves a variable's earlier value, replaces it, and undoes that on destruction.
 */
#include "window/EnvironmentOverride.h"

#include <cstdlib>
#include <utility>

namespace window {

EnvironmentOverride::EnvironmentOverride(std::string name, const std::string& value)
    : name_(std::move(name)) {
  // Copied before setenv, which may invalidate the text getenv points to.
  if (const char* given = std::getenv(name_.c_str())) before_ = given;
  setenv(name_.c_str(), value.c_str(), 1);
}

EnvironmentOverride::~EnvironmentOverride() {
  if (before_) {
    setenv(name_.c_str(), before_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

}  // namespace window
