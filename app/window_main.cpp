// pilgrim-guide: the guide in a window, driven by touch or mouse. It takes no options and reads
// no files: everything it shows is part of the program.
#include <iostream>

#include "window/GuideWindow.h"

int main(int, char**) {
  try {
    window::GuideWindow window;
    return window.run();
  } catch (const std::exception& failure) {
    std::cerr << "pilgrim-guide: " << failure.what() << "\n";
    return 1;
  }
}
