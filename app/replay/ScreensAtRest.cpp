#include "replay/ScreensAtRest.h"

#include "embedded/GuideAssets.h"
#include "runtime/render/Scene.h"

namespace replay {

void forEachScreenAtRest(guide::Guide& guide, int width, int height,
                         const std::function<void(const ScreenAtRest&)>& visit) {
  rt::Stage& stage = guide.stage();
  rt::Clip& sequence = *stage.root();
  rt::render::FrameRenderer renderer(guide::pictures());
  const int screens = sequence.totalFrames();
  for (int frame = 1; frame <= screens && !stage.ended(); ++frame) {
    sequence.goToFrameAndHold(frame);
    // Stillness is tested before each tick, so a screen that already holds is drawn unticked.
    for (int tick = 0; tick < kRestTicks && !rt::render::everyClipHolds(stage); ++tick) {
      stage.tick();
    }
    const rt::render::FrameImage image = renderer.render(stage, width, height);
    visit({frame, sequence.currentFrame(), stage, sequence, image});
  }
}

}  // namespace replay
