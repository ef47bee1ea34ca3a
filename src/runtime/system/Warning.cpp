/*
 * Writes each warning to standard error as one string, prefix included.
 */
#include "runtime/system/Warning.h"

#include <iostream>
#include <string>

namespace rt {
namespace {

std::string& programName() {
  // Built on first use; while it is empty, no prefix is written.
  static std::string name;
  return name;
}

}  // namespace

void setProgramName(std::string_view name) { programName() = name; }

void warn(std::string_view message) {
  std::string line = programName().empty() ? std::string() : programName() + ": ";
  line += message;
  line += '\n';
  std::cerr << line;
}

}  // namespace rt
