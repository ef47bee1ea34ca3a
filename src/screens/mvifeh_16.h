#pragma once

#include "navigation/ScreenMap.h"
#include "runtime/clip/Clip.h"

namespace guide {

// The section menu on the main screen. It plays a ten-frame entrance, holds on frame 11 and only
// then arms its six buttons; each sends the main sequence to the label the screen map gives it.
class mvifeh_16 : public rt::Clip {
 public:
  static constexpr int kArmedFrame = 11;

  explicit mvifeh_16(const rt::ObjectInit& init);

 private:
  void arm();
  void open(const MenuEntry& entry);
};

}  // namespace guide
