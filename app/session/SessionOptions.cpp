#include "session/SessionOptions.h"

#include "runtime/model/Words.h"
#include "session/QuotedWord.h"

namespace session {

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
    if (index + 1 >= args.size()) throw OptionError("--idle-reset needs a number of seconds");
    const std::string_view value = args[index + 1];
    auto seconds = rt::parseWholeNumber(value);
    if (!seconds || *seconds < 0) {
      throw OptionError("--idle-reset takes a whole number of seconds, not " + quotedWord(value));
    }
    options.idleResetSeconds = *seconds;
    return 2;
  }
  return 0;
}

std::string sessionOptionsHelp() {
  return "  --kiosk               all of the following, with an idle reset after 120 seconds;\n"
         "                        the exit confirmation starts again at the cover, F11 and\n"
         "                        the window manager's close requests do nothing\n"
         "  --fullscreen          fill the display the window opens on (F11 toggles it)\n"
         "  --hide-pointer        never show the mouse pointer\n"
         "  --idle-reset SECONDS  start again at the cover after SECONDS without a touch,\n"
         "                        click or key (0: never)\n"
         "  --no-link             the about screen's link shows its address but opens nothing\n"
         "  --listen              start in listen mode: every screen is read aloud, and a\n"
         "                        first tap on a button says its name, a second opens it\n"
         "  --no-audio            open no sound device; the guide stays silent\n";
}

}  // namespace session
