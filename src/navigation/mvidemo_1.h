#pragma once

#include "runtime/clip/Clip.h"

namespace guide {

// The intro animation on the cover. At its frame 140 it takes the user to the main screen; it
// does not hold, and an intro that has left the display list moves nothing.
class mvidemo_1 : public rt::Clip {
 public:
  static constexpr int kHandOverFrame = 140;

  explicit mvidemo_1(const rt::ObjectInit& init);

 private:
  void handOver();
};

}  // namespace guide
