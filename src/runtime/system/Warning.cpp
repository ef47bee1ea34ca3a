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

WarningSink& sink() {
  static WarningSink sink = nullptr;
  return sink;
}

}  // namespace

void setWarningSink(WarningSink to) { sink() = to; }

void setProgramName(std::string_view name) { programName() = name; }

void warn(std::string_view message) {
  if (sink()) {
    sink()(message);
    return;
  }
  std::string line = programName().empty() ? std::string() : programName() + ": ";
  line += message;
  line += '\n';
  std::cerr << line;
}

}  // namespace rt
