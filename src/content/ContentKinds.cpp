/*
 * Derives one layout kind from each catalogue entry, naming the motion of an entering block after
 * its first frame.
 */
#include "content/ContentKinds.h"

namespace guide {

std::vector<rt::ExtraKind> contentKinds(const Catalogue& catalogue) {
  std::vector<rt::ExtraKind> kinds;
  for (const auto& entry : catalogue.clips) {
    rt::ExtraKind kind{entry.className, entry.holdFrame.value_or(1), {}};
    for (std::size_t i = 0; i < entry.blocks.size(); ++i) {
      const auto& block = entry.blocks[i];
      // The second block of a two-phase clip rests and gets no motion; an entering block that
      // starts on frame 5 gets "text_in_5".
      const bool restingCopy = entry.kind == ContentKind::TwoPhase && i == 1;
      if (entry.kind == ContentKind::Static || restingCopy) continue;
      kind.textMotions[block.name] = "text_in_" + std::to_string(block.firstFrame);
    }
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

}  // namespace guide
