/*
 * Sends the outermost clip to "main" from one frame action, unless root() is already null.
 */
#include "navigation/mvidemo_1.h"

namespace guide {

mvidemo_1::mvidemo_1(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(kHandOverFrame, [this] { handOver(); });
}

void mvidemo_1::handOver() {
  if (auto* sequence = root()) sequence->goToAndPlay("main");
}

}  // namespace guide
