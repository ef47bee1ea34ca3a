// Any text given to the readers of the content catalogue and the about texts: each either reads
// it or refuses it with a LayoutError naming a line of the text; neither ever crashes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/Catalogue.h"
#include "runtime/model/LayoutError.h"

namespace {

template <class Read>
void expectReadOrRefused(std::string_view text, int lines, Read read) {
  try {
    read(text);
  } catch (const rt::LayoutError& error) {
    if (error.line() < 1 || error.line() > lines) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  expectReadOrRefused(text, lines, [](std::string_view t) {
    const auto catalogue = guide::readCatalogue(t, "src/content/catalogue.txt");
    for (const auto& entry : catalogue.clips) {
      if (entry.blocks.empty() || catalogue.find(entry.className) != &entry) __builtin_trap();
    }
  });
  expectReadOrRefused(text, lines, [](std::string_view t) {
    const auto about = guide::readAboutTexts(t, "src/content/about.txt");
    for (const auto& block : about.blocks) {
      if (block.box.width <= 0 || block.box.height <= 0) __builtin_trap();
    }
  });
  return 0;
}
