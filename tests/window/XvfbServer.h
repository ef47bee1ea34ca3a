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

namespace window_test {

// An X server in memory for one test program, on a display number it picks free and reports
// through a pipe; DISPLAY points at it while the program runs, and it stops when the program
// ends.
class XvfbServer {
 public:
  static XvfbServer& shared() {
    static XvfbServer server;
    return server;
  }
  bool running() const { return pid_ > 0 && !display_.empty(); }
  const std::string& failure() const { return failure_; }

  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

 private:
  XvfbServer() {
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = "no pipe for Xvfb's display number";
      return;
    }
    std::vector<std::string> words{"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                   "-screen",   "0",          "1280x800x24",
                                   "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "Xvfb", nullptr, nullptr, argv.data(), environ) != 0) {
      pid_ = 0;
      failure_ = "Xvfb is not installed (scripts/deps.sh --with-display-tools installs it)";
    }
    close(fds[1]);
    if (pid_ > 0) {
      pollfd ready{fds[0], POLLIN, 0};
      char c = 0;
      while (poll(&ready, 1, 10'000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') display_ += c;
    }
    close(fds[0]);
    if (pid_ > 0 && display_.empty()) failure_ = "Xvfb did not report a display";
    if (!running()) return;
    setenv("DISPLAY", (":" + display_).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("WAYLAND_DISPLAY");
  }

  pid_t pid_ = 0;
  std::string display_;
  std::string failure_;
};

}  // namespace window_test
