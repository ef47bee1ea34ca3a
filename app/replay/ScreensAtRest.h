#pragma once

#include <functional>

#include "guide/Guide.h"
#include "runtime/clip/Clip.h"
#include "runtime/render/FrameRenderer.h"

namespace replay {

// One screen of the main sequence at rest. A return screen passes on to another one at once, so
// `shownFrame` may differ from `frame`.
struct ScreenAtRest {
  int frame = 0;
  int shownFrame = 0;
  const rt::Stage& stage;
  const rt::Clip& sequence;
  const rt::render::FrameImage& image;
};

// Goes to every screen of the guide's main sequence in turn, lets it come to rest (ticked until
// every clip holds, or for at most kRestTicks) and hands it to `visit` drawn by the window's
// renderer at width × height. The image is valid during the call only.
void forEachScreenAtRest(guide::Guide& guide, int width, int height,
                         const std::function<void(const ScreenAtRest&)>& visit);

inline constexpr int kRestTicks = 90;

}  // namespace replay
