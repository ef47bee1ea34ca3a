#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

// An X server of its own for one test program, started with a free display number that it reports
// through a pipe, and stopped when the program ends.
class Xvfb {
 public:
  // Empty when Xvfb could not be started; the reason is in `failure`.
  // DISPLAY names it for SDL and for the programs a test starts.
  static Xvfb& shared() {
    static Xvfb server;
    return server;
  }
  bool running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& failure() const { return failure_; }

  ~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = "no pipe for Xvfb's display number";
      return;
    }
    const std::string fd = std::to_string(fds[1]);
    // Wider than 16 : 10, so that a window of the display's proportions has bars at its sides.
    std::vector<std::string> words{"Xvfb", "-displayfd",  fd,          "-screen",
                                   "0",    "1600x800x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      failure_ = "Xvfb is not installed (scripts/deps.sh --with-display-tools installs it)";
    }
    close(fds[1]);
    if (pid_ > 0) display_ = readDisplay(fds[0]);
    close(fds[0]);
    if (pid_ > 0 && display_.empty()) failure_ = "Xvfb did not report a display";
    if (!running()) return;
    setenv("DISPLAY", (":" + display_).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
  }

  static std::string readDisplay(int fd) {
    std::string number;
    pollfd ready{fd, POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 10'000) == 1 && read(fd, &c, 1) == 1 && c != '\n') number += c;
    return number;
  }

  pid_t pid_ = 0;
  std::string display_;
  std::string failure_;
};

}  // namespace testing_support
