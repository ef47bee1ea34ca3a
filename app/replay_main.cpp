// pilgrim-guide-replay [SCRIPT]: runs the guide without a window, reading commands from SCRIPT or
// standard input, one per line.
// pilgrim-guide-replay --storyboard FILE: writes the contact sheet of every screen and exits.
#include <fstream>
#include <iostream>
#include <sstream>

#include "replay/Replayer.h"
#include "replay/Storyboard.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--storyboard") {
    if (replay::writeStoryboard(argv[2])) return 0;
    std::cerr << "pilgrim-guide-replay: cannot write " << argv[2] << "\n";
    return 2;
  }
  if (argc > 2) {
    std::cerr << "usage: pilgrim-guide-replay [SCRIPT] | --storyboard FILE\n";
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1]);
    if (!file) {
      std::cerr << "pilgrim-guide-replay: cannot read " << argv[1] << "\n";
      return 2;
    }
  }
  std::istream& in = argc == 2 ? static_cast<std::istream&>(file) : std::cin;
  replay::Replayer replayer;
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
  return 0;
}
