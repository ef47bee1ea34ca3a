#pragma once

#include <chrono>
#include <optional>

namespace service {

// Tells the service manager that started the guide how it stands: ready once its first frame is
// on the screen, and alive at every turn of its main loop while the manager's watchdog watches,
// so that a guide that hangs is ended and started again. Sends nothing where no manager asked
// for it (no NOTIFY_SOCKET), as from a terminal or a desktop.
//
// Under a kiosk compositor the guide is the compositor's child, not the service's main process:
// the watchdog's interval counts for it where the manager gave it to the compositor in front.
class ServiceNotifier {
 public:
  using Clock = std::chrono::steady_clock;

  // Reads what the service manager left in the environment.
  ServiceNotifier();

  // The first frame is shown: the service is ready.
  void firstFramePresented();
  // One turn of the main loop: pings the watchdog when a ping falls due, at most three times in
  // its interval.
  void loopTurn();
  // `waitMs` (-1: until input comes), shortened so that the loop wakes for the next ping.
  int limitWait(int waitMs) const;

  bool notifying() const { return notifying_; }
  std::optional<Clock::duration> pingInterval() const { return interval_; }

 private:
  bool notifying_ = false;
  bool ready_ = false;
  std::optional<Clock::duration> interval_;
  Clock::time_point nextPing_{};
};

}  // namespace service
