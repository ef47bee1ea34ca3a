#pragma once

#include "runtime/clip/Clip.h"

namespace guide {

// The section menu on the main screen. It plays a ten-frame entrance, holds on frame 11 and only
// then arms its six buttons; each sends the main sequence to one section's label.
class mvifeh_16 : public rt::Clip {
 public:
  static constexpr int kArmedFrame = 11;

  explicit mvifeh_16(const rt::ObjectInit& init);

 private:
  void arm();

  void openRoad();
  void openShrine();
  void openHill();
  void openBurialPlace();
  void openRevered();
  void openAbout();
};

}  // namespace guide
