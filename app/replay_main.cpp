// pilgrim-guide-replay [OPTIONS] [SCRIPT]: runs the guide without a window, reading commands from
// SCRIPT or standard input, one per line. OPTIONS are the window's session options (--kiosk,
// --idle-reset SECONDS, --blank-after MINUTES, --no-link), with seconds counted as ticks at the
// frame rate. pilgrim-guide-replay --storyboard FILE: writes the contact sheet of every screen and
// exits.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "replay/Quoted.h"
#include "replay/Replayer.h"
#include "replay/Storyboard.h"
#include "runtime/render/HeapUse.h"
#include "session/SessionOptions.h"

namespace {

constexpr std::string_view kUsage =
    "usage: pilgrim-guide-replay [--kiosk] [--idle-reset SECONDS] [--blank-after MINUTES]\n"
    "                            [--no-link] [--listen] [--no-audio] [--audio-out FILE.wav]\n"
    "                            [SCRIPT]\n"
    "       pilgrim-guide-replay --storyboard FILE\n"
    "       pilgrim-guide-replay --help | --version\n";

constexpr std::string_view kHelp =
    "Runs the guide without a window, one command a line from SCRIPT or standard input,\n"
    "and stops at the first faulty line with \"line N: what is wrong\" and status 2.\n"
    "\n"
    "Options:\n"
    "  --storyboard FILE  write every screen of the guide as one PNG picture and exit\n"
    "  --kiosk            run as the kiosk does: the exit answer starts a fresh guide at the\n"
    "                     cover, the link opens nothing, idle reset after 120 seconds\n"
    "  --idle-reset SECONDS  a fresh guide after SECONDS without input (ticks at the frame\n"
    "                     rate; 0: never)\n"
    "  --blank-after MINUTES  the screen rests, black, after MINUTES without input (ticks\n"
    "                     at the frame rate; 0: never); the next input only wakes it\n"
    "  --no-link          the about screen's link opens nothing\n"
    "  --listen           start in listen mode: every screen read aloud, two taps a button\n"
    "  --no-audio         accepted as the window takes it; the tool plays no sound anyway\n"
    "  --audio-out FILE   write the narration the window would play to FILE, a WAV of one\n"
    "                     channel at 24 kHz, one tick's samples after another\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "\n"
    "Commands (blank lines and # comments are skipped):\n"
    "  tick [N]                 run N ticks, 1 unless given, at most 100000\n"
    "  tap TARGET               tap the centre of the object at the path TARGET\n"
    "  tap X,Y                  tap the stage at X,Y\n"
    "  swipe DX                 a swipe with horizontal offset DX (in gesture mode)\n"
    "  drag X1,Y1 X2,Y2 [MS]    a one-finger drag of MS milliseconds, 150 unless given,\n"
    "                           at most 60000\n"
    "  press ID X,Y             finger ID (0 to 99) goes down on the stage at X,Y\n"
    "  move ID X,Y [MS]         finger ID moves to X,Y in MS milliseconds, none unless given\n"
    "  release ID X,Y           finger ID is lifted at X,Y\n"
    "  key NAME                 a key: Left Right PageUp PageDown Space Home Escape Return\n"
    "                           Tab BackTab F11 L (listen mode on or off) R (read the screen\n"
    "                           again)\n"
    "  state                    print the state as one JSON line\n"
    "  shot FILE                write the stage as a PNG picture at its design size\n"
    "  storyboard FILE          write every screen as one PNG picture\n";

// Gives the exit status for main to return, so a refused command line ends with 2, the same as a
// faulty script.
int refuse(std::string_view message) {
  std::cerr << "pilgrim-guide-replay: " << message << "\n" << kUsage;
  return 2;
}

int writeStoryboard(const std::string& file) {
  // The qualifier picks the function that draws the sheet; this one only turns its result into a
  // message and an exit status.
  if (replay::writeStoryboard(file)) return 0;
  std::cerr << "pilgrim-guide-replay: cannot write " << replay::quotedWord(file) << "\n";
  return 2;
}

int runScript(std::istream& in, std::string_view name, const session::SessionOptions& options,
              const std::string& audioOut) {
  std::unique_ptr<replay::Replayer> made;
  try {
    made = std::make_unique<replay::Replayer>(options, audioOut);
  } catch (const std::runtime_error& error) {
    std::cerr << "pilgrim-guide-replay: " << error.what() << "\n";
    return 2;
  }
  replay::Replayer& replayer = *made;
  std::string text;
  int number = 0;
  try {
    while (std::getline(in, text)) {
      ++number;
      if (auto command = replay::parseLine(text, number)) {
        replayer.run({number, std::move(*command)}, std::cout);
        std::cout.flush();
      }
    }
  } catch (const replay::ScriptError& error) {
    std::cout.flush();
    std::cerr << error.what() << "\n";
    return 2;
  }
  if (in.bad()) {
    std::cerr << "pilgrim-guide-replay: cannot read " << replay::quotedWord(name) << " after line "
              << number << "\n";
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  rt::render::useHeapForRasters();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--help") {
    std::cout << kUsage << "\n" << kHelp;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "pilgrim-guide-replay " PG_VERSION "\n";
    return 0;
  }
  if (!args.empty() && args[0] == "--storyboard") {
    if (args.size() != 2) return refuse("--storyboard needs one FILE to write the storyboard to");
    return writeStoryboard(std::string(args[1]));
  }
  session::SessionOptions options;
  std::string audioOut;
  std::size_t index = 0;
  try {
    while (index < args.size() && args[index].starts_with("--")) {
      if (args[index] == "--audio-out") {
        if (index + 1 >= args.size()) return refuse("--audio-out needs a FILE to write to");
        audioOut = std::string(args[index + 1]);
        index += 2;
        continue;
      }
      const std::size_t used = session::readSessionOption(args, index, options);
      if (used == 0) break;
      index += used;
    }
  } catch (const session::OptionError& error) {
    return refuse(error.what());
  }
  if (args.size() > index + 1) return refuse("expected at most one SCRIPT");
  if (args.size() == index) return runScript(std::cin, "standard input", options, audioOut);
  const std::string script(args[index]);
  if (script.starts_with("--")) return refuse("unknown option " + replay::quotedWord(script));
  std::error_code error;
  if (std::filesystem::is_directory(script, error)) {
    return refuse(replay::quotedWord(script) + " is a directory, not a SCRIPT");
  }
  std::ifstream file(script);
  if (!file) {
    std::cerr << "pilgrim-guide-replay: cannot read " << replay::quotedWord(script) << "\n";
    return 2;
  }
  return runScript(file, script, options, audioOut);
}
