#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace session {

// How one run of the guide behaves around the guide itself: as a desktop window, or as a kiosk
// that no visitor can leave and that forgets each visitor.
struct SessionOptions {
  bool fullscreen = false;
  bool hidePointer = false;
  // The about screen's link shows its address but opens nothing.
  bool noLink = false;
  // The exit confirmation starts the guide again at its cover instead of ending it.
  bool restartOnExit = false;
  // Under a Wayland compositor, draw through SDL's own Wayland driver rather than through
  // Xwayland: one process less on the kiosk, no X server at all.
  bool nativeWayland = false;
  // No way out but a signal: F11 keeps full screen and the window manager's close requests (its
  // close button, Alt+F4) are refused.
  bool locked = false;
  // Seconds without a touch, click or key after which the guide starts again at its cover;
  // none or zero: never.
  std::optional<int> idleResetSeconds;
  // Minutes without a touch, click or key after which the screen goes black and may sleep;
  // none or zero: never.
  std::optional<int> blankAfterMinutes;
  // Start in listen mode: every screen read aloud on arrival, the two-tap rule for buttons.
  bool listen = false;
  // Open no sound device: narrations are still timed and reported, but nothing is heard.
  bool noAudio = false;
};

// A kiosk: full screen, no pointer, no link, no way out, idle after two minutes, and straight on
// the compositor where it is a Wayland one.
constexpr int kKioskIdleResetSeconds = 120;

// A command line that cannot be followed; the message says why.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the session option at args[index] (with its value, if it takes one) into `options`.
// Returns how many arguments it used, or 0 when args[index] is no session option. Throws
// OptionError for a missing or malformed value.
std::size_t readSessionOption(const std::vector<std::string_view>& args, std::size_t index,
                              SessionOptions& options);

// The lines of a --help text that describe the session options.
std::string sessionOptionsHelp();

}  // namespace session
