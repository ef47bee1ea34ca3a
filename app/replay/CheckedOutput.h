#pragma once

#include <streambuf>
#include <string>

namespace replay {

// Output to a file descriptor that keeps the system's reason when a write fails, so that lost
// output is reported rather than passed over. Bytes are held until flushed, or until a line's
// worth has gathered.
class CheckedOutput : public std::streambuf {
 public:
  explicit CheckedOutput(int descriptor) : descriptor_(descriptor) {}
  ~CheckedOutput() override { sync(); }

  // The system's reason of the first write that failed; empty while none has.
  const std::string& failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  int descriptor_;
  std::string pending_;
  std::string failure_;
};

// Makes sure that standard input, output and error are open: a descriptor the caller left closed
// gets one on which every read or write fails with "Bad file descriptor", so that no file the
// program opens later takes its number and its reads or writes fail as they would have.
void holdStandardDescriptors();

}  // namespace replay
