#pragma once

#include "runtime/render/Canvas.h"

namespace rt {
class Stage;
}

namespace rt::render {

// Draws the display list onto `canvas`, back to front. Each object draws, in the order of its
// kind's items, the pictures of its current frame and the children the layout places there; its
// displayed text blocks come last, above its pictures and children, because text is what a
// content clip exists to show. A child is drawn through its transform, with its opacity
// multiplied into everything below it. Hidden objects, and everything inside them, are not drawn.
// A Button draws the picture of its state frame (up, over or down); its hit frame is never drawn.
// While a finger drags the screen, the stage is drawn at the drag's offset and the neighbouring
// screen's stage beside it.
void compose(const Stage& stage, Canvas& canvas);

}  // namespace rt::render
