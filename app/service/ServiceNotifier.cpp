#include "service/ServiceNotifier.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include <systemd/sd-daemon.h>

#include "runtime/model/Words.h"
#include "service/Journal.h"

namespace service {
namespace {

// The watchdog's interval where it watches this process or the one that started it: the
// manager names the main process in WATCHDOG_PID, which under a compositor is the compositor.
std::optional<std::chrono::microseconds> watchdogInterval() {
  const char* usec = std::getenv("WATCHDOG_USEC");
  if (!usec) return std::nullopt;
  const auto micros = rt::parseWholeNumber(usec);
  if (!micros || *micros <= 0) return std::nullopt;
  if (const char* pid = std::getenv("WATCHDOG_PID")) {
    const auto watched = rt::parseWholeNumber(pid);
    if (!watched || (*watched != getpid() && *watched != getppid())) return std::nullopt;
  }
  return std::chrono::microseconds(*micros);
}

}  // namespace

ServiceNotifier::ServiceNotifier() {
  const char* socket = std::getenv("NOTIFY_SOCKET");
  notifying_ = socket && *socket;
  if (!notifying_) return;
  if (const auto interval = watchdogInterval()) interval_ = *interval / 3;
  nextPing_ = Clock::now();
}

void ServiceNotifier::firstFramePresented() {
  if (ready_) return;
  ready_ = true;
  journal::event("ready", "the first frame is shown");
  if (notifying_) sd_notify(0, "READY=1\nSTATUS=showing the guide");
}

void ServiceNotifier::loopTurn() {
  if (!interval_) return;
  const Clock::time_point now = Clock::now();
  if (now < nextPing_) return;
  sd_notify(0, "WATCHDOG=1");
  nextPing_ = now + *interval_;
}

int ServiceNotifier::limitWait(int waitMs) const {
  if (!interval_) return waitMs;
  const auto untilPing =
      std::chrono::ceil<std::chrono::milliseconds>(nextPing_ - Clock::now()).count();
  const int due = static_cast<int>(std::max<long long>(0, untilPing));
  return waitMs < 0 ? due : std::min(waitMs, due);
}

}  // namespace service
