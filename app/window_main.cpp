// pilgrim-guide [OPTIONS]: the guide in a window, driven by touch, mouse or keys. It reads no
// files: everything it shows is part of the program.
#include <iostream>
#include <string>
#include <vector>

#include "runtime/render/HeapUse.h"
#include "runtime/system/Warning.h"
#include "service/Journal.h"
#include "session/SessionOptions.h"
#include "window/GuideWindow.h"

namespace {

void printHelp() {
  std::cout << "usage: pilgrim-guide [OPTIONS]\n"
               "The illustrated guide for pilgrims, in a window or full screen.\n\n"
            << session::sessionOptionsHelp()
            << "  --help                print this help and exit\n"
               "  --version             print the version and exit\n\n"
               "Keys: Left, Page Down and Space show the next screen, Right and Page Up the\n"
               "previous one, Home the main screen, Escape the exit question (and answers it\n"
               "\"no\"); on the main screen Tab and Shift+Tab move the focus over its buttons and\n"
               "Return presses the one in focus; F11 toggles full screen (not under --kiosk); L\n"
               "turns listen mode on and off, and R reads the screen again.\n";
}

// Under the service manager the journal learns what the guide does, its warnings included.
void tellTheJournal(const session::SessionOptions& options) {
  if (!journal::enableUnderJournal()) return;
  rt::setWarningSink([](std::string_view message) {
    journal::event("warning", message, {}, journal::Priority::Warning);
  });
  journal::event("start", "Pilgrim Guide " PG_VERSION " starts",
                 {{"VERSION", PG_VERSION},
                  {"IDLE_RESET", std::to_string(options.idleResetSeconds.value_or(0))},
                  {"BLANK_AFTER", std::to_string(options.blankAfterMinutes.value_or(0))}});
}

}  // namespace

int main(int argc, char** argv) {
  rt::render::useHeapForRasters();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  session::SessionOptions options;
  try {
    for (std::size_t i = 0; i < args.size();) {
      if (args[i] == "--help") {
        printHelp();
        return 0;
      }
      if (args[i] == "--version") {
        std::cout << "pilgrim-guide " PG_VERSION "\n";
        return 0;
      }
      const std::size_t used = session::readSessionOption(args, i, options);
      if (used == 0) throw session::OptionError("unknown option \"" + std::string(args[i]) + "\"");
      i += used;
    }
  } catch (const session::OptionError& error) {
    std::cerr << "pilgrim-guide: " << error.what() << "\nTry \"pilgrim-guide --help\".\n";
    return 2;
  }
  tellTheJournal(options);
  try {
    window::GuideWindow window(options);
    return window.run();
  } catch (const window::NoDisplay& failure) {
    std::cerr << failure.what() << "\n";
    return 1;
  } catch (const std::exception& failure) {
    std::cerr << "pilgrim-guide: " << failure.what() << "\n";
    return 1;
  }
}
