#include "session/SessionOptions.h"

#include "runtime/model/Words.h"

namespace session {
namespace {

// The value of the option at args[index]: a whole number of `unit`, zero or more.
int wholeNumberAfter(const std::vector<std::string_view>& args, std::size_t index,
                     std::string_view unit) {
  const std::string option(args[index]);
  if (index + 1 >= args.size()) {
    throw OptionError(option + " needs a number of " + std::string(unit));
  }
  const std::string_view value = args[index + 1];
  const auto number = rt::parseWholeNumber(value);
  if (!number || *number < 0) {
    throw OptionError(option + " takes a whole number of " + std::string(unit) + ", not \"" +
                      std::string(value) + "\"");
  }
  return *number;
}

}  // namespace

std::size_t readSessionOption(const std::vector<std::string_view>& args, std::size_t index,
                              SessionOptions& options) {
  const std::string_view option = args[index];
  if (option == "--kiosk") {
    options.fullscreen = true;
    options.hidePointer = true;
    options.noLink = true;
    options.restartOnExit = true;
    options.nativeWayland = true;
    options.locked = true;
    if (!options.idleResetSeconds) options.idleResetSeconds = kKioskIdleResetSeconds;
    return 1;
  }
  if (option == "--fullscreen") {
    options.fullscreen = true;
    return 1;
  }
  if (option == "--hide-pointer") {
    options.hidePointer = true;
    return 1;
  }
  if (option == "--no-link") {
    options.noLink = true;
    return 1;
  }
  if (option == "--listen") {
    options.listen = true;
    return 1;
  }
  if (option == "--no-audio") {
    options.noAudio = true;
    return 1;
  }
  if (option == "--idle-reset") {
    options.idleResetSeconds = wholeNumberAfter(args, index, "seconds");
    return 2;
  }
  if (option == "--blank-after") {
    options.blankAfterMinutes = wholeNumberAfter(args, index, "minutes");
    return 2;
  }
  return 0;
}

std::string sessionOptionsHelp() {
  return "  --kiosk               --fullscreen, --hide-pointer and --no-link, with an idle\n"
         "                        reset after 120 seconds; the exit confirmation starts again\n"
         "                        at the cover, F11 and the window manager's close requests\n"
         "                        do nothing\n"
         "  --fullscreen          fill the display the window opens on (F11 toggles it)\n"
         "  --hide-pointer        never show the mouse pointer\n"
         "  --idle-reset SECONDS  start again at the cover after SECONDS without a touch,\n"
         "                        click or key (0: never)\n"
         "  --no-link             the about screen's link shows its address but opens nothing\n"
         "  --blank-after MINUTES  show black after MINUTES without a touch, click or key, and\n"
         "                        let the display sleep; the first touch only wakes it\n"
         "                        (0: never)\n"
         "  --listen              start in listen mode: every screen is read aloud, and a\n"
         "                        first tap on a button says its name, a second opens it\n"
         "  --no-audio            open no sound device; the guide stays silent\n";
}

}  // namespace session
