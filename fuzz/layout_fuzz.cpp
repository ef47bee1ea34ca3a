// Any text given as the layout source, read as the build reads it (with the build's content
// kinds) and checked against what the guide needs. A layout that passes the checks is run: the
// cover, a swipe to the main screen, the menu's entrance, swipes through the first screens and
// back. Nothing may crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>

#include "build/LayoutRequirements.h"
#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "guide/Guide.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/system/RecordingSystem.h"

namespace {

constexpr std::size_t kMostObjects = 4000;

// How many objects showing `kind` on every frame at once could build, at most, saturating at
// kMostObjects; a cycle of placements, which the reader refuses, counts as too many. A layout over
// the limit is not run: building it would take the fuzzer's time and prove nothing more.
std::size_t objectsBuilt(const rt::Layout& layout, const rt::ClipKind& kind,
                         std::map<const rt::ClipKind*, std::size_t>& known) {
  if (auto it = known.find(&kind); it != known.end()) return it->second;
  known[&kind] = kMostObjects;  // while counting: a placement that comes back here is a cycle
  std::size_t total = 1;
  for (const auto& placement : kind.placements) {
    const rt::ClipKind* child = layout.find(placement.className);
    if (child) total = std::min(kMostObjects, total + objectsBuilt(layout, *child, known));
  }
  known[&kind] = total;
  return total;
}

void run(const rt::Layout& layout) {
  rt::RecordingSystem system;
  guide::Guide guide(system, layout);
  auto& stage = guide.stage();
  stage.dispatchSwipe(-1, 0);
  for (int tick = 0; tick < 12; ++tick) stage.tick();
  for (int swipe = 0; swipe < 3; ++swipe) stage.dispatchSwipe(-1, 0);
  for (int swipe = 0; swipe < 5; ++swipe) stage.dispatchSwipe(1, 0);
  stage.tick();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const std::vector<rt::ExtraKind> contentKinds =
      guide::contentKinds(guide::builtCatalogue());
  rt::LayoutParseOptions options;
  options.extraKinds = contentKinds;
  try {
    const rt::Layout layout = rt::parseLayout(text, options);
    guide::checkLayoutRequirements(layout, guide::builtCatalogue());
    std::map<const rt::ClipKind*, std::size_t> known;
    if (objectsBuilt(layout, *layout.find(layout.rootClass), known) < kMostObjects) run(layout);
  } catch (const rt::LayoutError&) {
  }
  return 0;
}
