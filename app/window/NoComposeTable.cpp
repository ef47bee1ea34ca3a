/*
 * Points XCOMPOSEFILE at /dev/null for the object's lifetime, then puts the earlier value back, or
 * unsets the variable if there was none.
 */
#include "window/NoComposeTable.h"

#include <cstdlib>

namespace window {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";

}  // namespace

NoComposeTable::NoComposeTable() {
  if (const char* value = std::getenv(kVariable)) before_ = value;
  setenv(kVariable, "/dev/null", 1);
}

NoComposeTable::~NoComposeTable() {
  if (before_) {
    setenv(kVariable, before_->c_str(), 1);
  } else {
    unsetenv(kVariable);
  }
}

}  // namespace window
