// The window program under a window manager (openbox) on an X server in memory, driven from
// outside as a visitor would: the whole stage lies on the screen, framed or full screen, and a
// kiosk refuses F11 and the window manager's close requests, so that only a signal ends it.
// Skipped, with the reason, where Xvfb, openbox or xdotool is not installed; scripts/test.sh
// installs them and counts a skipped test as failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using namespace std::chrono_literals;

// How long a window asked to end may take: under the sanitizers on a busy machine, the leak check
// at its exit alone takes seconds.
constexpr auto kEndsWithin = 30s;

bool installed(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A program started with `env` added to this process's environment; stopped, if it still runs,
// when it goes.
class Child {
 public:
  Child(std::vector<std::string> words, const std::vector<std::string>& env) {
    std::vector<std::string> environment(env);
    for (char** at = environ; *at; ++at) environment.emplace_back(*at);
    std::vector<char*> argv, envp;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Quiet: what openbox and the guide say is not what is tested.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() { stop(); }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // Whether it still runs; once it has ended, its status.
  bool running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    status_ = status;
    pid_ = 0;
    return false;
  }
  // Waits up to `limit` for it to end; its exit status, or none.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
    if (running() || !status_ || !WIFEXITED(*status_)) return std::nullopt;
    return WEXITSTATUS(*status_);
  }
  void signal(int number) {
    if (pid_ > 0) kill(pid_, number);
  }
  void stop() {
    if (!running()) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
  std::optional<int> status_;
};

// An X server of its own (scripts/private-xvfb.sh: a display number it picks itself), with openbox
// managing its windows.
class ManagedDisplay {
 public:
  explicit ManagedDisplay(const std::string& screen) {
    for (const char* program : {"Xvfb", "openbox", "xdotool", "wmctrl", "xwininfo", "xprop"}) {
      if (!installed(program)) {
        failure_ = std::string(program) + " is not installed (scripts/deps.sh test installs it)";
        return;
      }
    }
    int fds[2];
    if (pipe(fds) != 0) {
      failure_ = "no pipe for the display's name";
      return;
    }
    // openbox runs as the server's one command, and says first which display it is on.
    std::vector<std::string> words{
        PG_SOURCE_DIR "/scripts/private-xvfb.sh", screen, "sh", "-c",
        "echo \"$DISPLAY\" >&" + std::to_string(fds[1]) + "; exec openbox >/dev/null 2>&1"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (posix_spawn(&server_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) server_ = 0;
    close(fds[1]);
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (server_ > 0 && poll(&ready, 1, 10'000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
      display_ += c;
    }
    close(fds[0]);
    if (display_.empty()) {
      failure_ = "the X server did not start";
      return;
    }
    // openbox has taken the screen once it names itself on the root window.
    for (int i = 0; i < 100 && run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") ==
                                   std::string::npos;
         ++i) {
      std::this_thread::sleep_for(50ms);
    }
  }
  ~ManagedDisplay() {
    if (server_ > 0) {
      kill(server_, SIGTERM);
      waitpid(server_, nullptr, 0);
    }
  }

  bool ready() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }
  std::vector<std::string> env() const { return {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11"}; }

  // What a command of the X tools prints, run against this display.
  std::string run(const std::string& command) const {
    std::string out;
    if (FILE* pipe = popen(("DISPLAY=" + display_ + " " + command + " 2>/dev/null").c_str(), "r")) {
      char buffer[512];
      while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out;
  }

 private:
  pid_t server_ = 0;
  std::string display_;
  std::string failure_;
};

struct Rect {
  int x = 0, y = 0, width = 0, height = 0;
};

int numberAfter(const std::string& text, const std::string& label) {
  const auto at = text.find(label);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + label.size());
}

class WindowUnderAWindowManager : public ::testing::Test {
 protected:
  void start(const std::string& screen, std::vector<std::string> options) {
    display_.emplace(screen);
    if (!display_->ready()) GTEST_SKIP() << display_->failure();
    options.insert(options.begin(), PG_WINDOW_PROGRAM);
    guide_.emplace(options, display_->env());
    ASSERT_TRUE(guide_->started());
    for (int i = 0; i < 200 && window_.empty(); ++i) {
      std::istringstream found(display_->run("xdotool search --onlyvisible --class pilgrim-guide"));
      found >> window_;
      if (window_.empty()) std::this_thread::sleep_for(50ms);
    }
    ASSERT_FALSE(window_.empty()) << "the guide's window never showed";
    // The window manager has taken the window in once it says how it frames it.
    bool managed = false;
    for (int i = 0; i < 200 && !managed; ++i) {
      managed = display_->run("xprop -id " + window_ + " _NET_FRAME_EXTENTS").find('=') !=
                std::string::npos;
      if (!managed) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(managed) << "openbox never framed the guide's window";
  }

  // The window's frame as the window manager draws it around the guide, in screen pixels.
  Rect framed() {
    const std::string info = display_->run("xwininfo -id " + window_);
    const std::string extents = display_->run("xprop -id " + window_ + " _NET_FRAME_EXTENTS");
    int left = 0, right = 0, top = 0, bottom = 0;
    if (const auto eq = extents.find('='); eq != std::string::npos) {
      std::sscanf(extents.c_str() + eq + 1, " %d, %d, %d, %d", &left, &right, &top, &bottom);
    }
    return {numberAfter(info, "Absolute upper-left X:") - left,
            numberAfter(info, "Absolute upper-left Y:") - top,
            numberAfter(info, "Width:") + left + right,
            numberAfter(info, "Height:") + top + bottom};
  }

  // Waits until the framed window lies wholly on a screen of `width` × `height`.
  bool settlesOnScreen(int width, int height, Rect& last) {
    for (int i = 0; i < 100; ++i) {
      last = framed();
      if (last.width > 0 && last.x >= 0 && last.y >= 0 && last.x + last.width <= width &&
          last.y + last.height <= height) {
        return true;
      }
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  void key(const std::string& name) {
    display_->run("xdotool windowactivate --sync " + window_ + " key --clearmodifiers " + name);
    std::this_thread::sleep_for(600ms);
  }

  std::optional<ManagedDisplay> display_;
  std::optional<Child> guide_;
  std::string window_;
};

TEST_F(WindowUnderAWindowManager, TheFramedWindowLiesWhollyOnTheScreen) {
  for (const auto& [width, height] : {std::pair{1280, 800}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    display_.reset();
    guide_.reset();
    window_.clear();
    start(std::to_string(width) + "x" + std::to_string(height), {});
    if (IsSkipped()) return;
    Rect last;
    EXPECT_TRUE(settlesOnScreen(width, height, last))
        << "the framed window stands at " << last.x << "," << last.y << ", " << last.width << " x "
        << last.height;
    // Its frame has a title bar: the window manager framed it, and it still fits.
    EXPECT_GT(last.height, numberAfter(display_->run("xwininfo -id " + window_), "Height:"));
    // A window that is no kiosk closes at the window manager's request.
    key("alt+F4");
    EXPECT_EQ(guide_->waitForExit(kEndsWithin), 0);
  }
}

TEST_F(WindowUnderAWindowManager, AKioskRefusesF11AndCloseRequestsAndEndsOnASignal) {
  start("1280x800", {"--kiosk"});
  if (IsSkipped()) return;
  Rect last;
  ASSERT_TRUE(settlesOnScreen(1280, 800, last));
  auto fullScreen = [&] {
    const Rect r = framed();
    return r.x == 0 && r.y == 0 && r.width == 1280 && r.height == 800;
  };
  for (int i = 0; i < 100 && !fullScreen(); ++i) std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(fullScreen());
  key("F11");
  EXPECT_TRUE(fullScreen()) << "F11 left full screen";
  key("alt+F4");
  display_->run("wmctrl -i -c " + window_);
  std::this_thread::sleep_for(600ms);
  EXPECT_TRUE(guide_->running()) << "a close request ended the kiosk";
  EXPECT_TRUE(fullScreen());
  guide_->signal(SIGTERM);
  EXPECT_EQ(guide_->waitForExit(kEndsWithin), 0);
}

}  // namespace
