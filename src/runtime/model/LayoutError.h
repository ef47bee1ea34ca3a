#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// A fault in build input, located by file and line ("layout:12: ...").
class LayoutError : public std::runtime_error {
 public:
  LayoutError(std::string file, int line, const std::string& message)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
        file_(std::move(file)),
        line_(line) {}

  const std::string& file() const { return file_; }
  int line() const { return line_; }

 private:
  std::string file_;
  int line_;
};

}  // namespace rt
