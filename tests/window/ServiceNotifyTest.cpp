// The window program under a service manager of the test's own: a notification socket in the
// environment, as systemd gives it, on which the guide must say READY=1 once its first frame is
// shown and WATCHDOG=1 in the watchdog's rhythm while its main loop runs, asleep or not, and
// nothing while the loop is stopped. It runs on the window tests' X server (DISPLAY).
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The service manager's end: a datagram socket that the guide's notifications arrive on.
class NotifySocket {
 public:
  NotifySocket() {
    dir_ = fs::temp_directory_path() / ("notify-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = (dir_ / "socket").string();
    fd_ = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path_.copy(address.sun_path, sizeof(address.sun_path) - 1);
    fs::remove(path_);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~NotifySocket() {
    close(fd_);
    fs::remove_all(dir_);
  }
  bool bound() const { return bound_; }
  const std::string& path() const { return path_; }

  // The next notification within `wait`, or nothing.
  std::optional<std::string> receive(Clock::duration wait) {
    pollfd ready{fd_, POLLIN, 0};
    const int ms = static_cast<int>(std::chrono::duration_cast<milliseconds>(wait).count());
    if (poll(&ready, 1, std::max(ms, 0)) != 1) return std::nullopt;
    char text[4096];
    const ssize_t size = recv(fd_, text, sizeof(text), 0);
    if (size < 0) return std::nullopt;
    return std::string(text, static_cast<std::size_t>(size));
  }

 private:
  fs::path dir_;
  std::string path_;
  int fd_ = -1;
  bool bound_ = false;
};

// The guide in its own process, with the environment a service manager gives it.
class Guide {
 public:
  explicit Guide(const std::vector<std::string>& settings) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
      const std::string entry(*variable);
      if (!entry.starts_with("NOTIFY_SOCKET=") && !entry.starts_with("WATCHDOG_") &&
          !entry.starts_with("JOURNAL_STREAM=")) {
        environment.push_back(entry);
      }
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = PG_WINDOW_PROGRAM;
    std::vector<char*> argv{program.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
      pid_ = 0;
    }
  }
  ~Guide() {
    if (pid_ <= 0) return;
    kill(pid_, SIGCONT);
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }
  void signal(int number) const { kill(pid_, number); }

 private:
  pid_t pid_ = 0;
};

// Watchdog settings short enough for a test: pings every half second, a second and a half
// allowed between two.
constexpr auto kWatchdog = milliseconds(1500);
const std::string kWatchdogSetting = "WATCHDOG_USEC=1500000";
// The first frame comes well within this, even on a loaded machine.
constexpr auto kStartAllowed = std::chrono::seconds(30);

class ServiceNotify : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(socket_.bound()) << socket_.path(); }

  // Waits for READY=1; the watchdog's pings may come before it.
  bool awaitReady() {
    const auto until = Clock::now() + kStartAllowed;
    while (Clock::now() < until) {
      const auto message = socket_.receive(until - Clock::now());
      if (message && message->find("READY=1") != std::string::npos) return true;
    }
    return false;
  }

  NotifySocket socket_;
};

TEST_F(ServiceNotify, ReadyThenWatchdogInRhythmWhileTheLoopRunsAndNoneWhileStopped) {
  // The test stands where a compositor stands in a kiosk: the service's main process, whose
  // child the guide is.
  Guide guide({"NOTIFY_SOCKET=" + socket_.path(), kWatchdogSetting,
               "WATCHDOG_PID=" + std::to_string(getpid())});
  ASSERT_TRUE(guide.started());
  ASSERT_TRUE(awaitReady());
  // Through the cover's intro and the main screen it hands over to, where nothing moves and the
  // loop sleeps until input comes.
  const auto until = Clock::now() + std::chrono::seconds(9);
  int pings = 0;
  while (Clock::now() < until) {
    const auto message = socket_.receive(kWatchdog);
    ASSERT_TRUE(message) << "no ping for " << kWatchdog.count() << " ms after " << pings;
    EXPECT_EQ(*message, "WATCHDOG=1");
    ++pings;
  }
  // Stopped, the loop sends nothing; going on, it pings again.
  guide.signal(SIGSTOP);
  while (socket_.receive(milliseconds(100))) {
  }
  EXPECT_FALSE(socket_.receive(2 * kWatchdog)) << "a ping from a stopped guide";
  guide.signal(SIGCONT);
  const auto resumed = socket_.receive(kWatchdog + milliseconds(500));
  ASSERT_TRUE(resumed);
  EXPECT_EQ(*resumed, "WATCHDOG=1");
}

TEST_F(ServiceNotify, ReadyButNoPingsWhereTheWatchdogWatchesAnotherProcess) {
  Guide guide({"NOTIFY_SOCKET=" + socket_.path(), kWatchdogSetting, "WATCHDOG_PID=1"});
  ASSERT_TRUE(guide.started());
  ASSERT_TRUE(awaitReady());
  EXPECT_FALSE(socket_.receive(2 * kWatchdog));
}

}  // namespace
