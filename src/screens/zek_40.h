#pragma once

#include "runtime/clip/Clip.h"

namespace guide {

// The exit confirmation overlay. Its `btnexit` ends the application and its `btn2n` hides the
// main sequence's overlay again. Its only action, at frame 1, arms both and does not hold.
class zek_40 : public rt::Clip {
 public:
  explicit zek_40(const rt::ObjectInit& init);

  void exitHandler();

 private:
  void arm();
  void cancel();
};

}  // namespace guide
