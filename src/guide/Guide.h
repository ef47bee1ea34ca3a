#pragma once

#include <memory>

#include "runtime/clip/ClassRegistry.h"
#include "runtime/model/Layout.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/System.h"

namespace guide {

// The layout data compiled into the program, read once.
const rt::Layout& builtLayout();

// One running guide: its classes, its stage and the system it talks to. Construction shows the
// cover. Guides in one process share nothing but the font list. `textObserver`, if given, sees
// every call the text services receive for this guide, from the first.
class Guide {
 public:
  explicit Guide(rt::System& system, const rt::Layout& layout = builtLayout(),
                 rt::text::TextCallObserver* textObserver = nullptr);

  rt::Stage& stage() { return *stage_; }
  const rt::Layout& layout() const { return layout_; }

 private:
  const rt::Layout& layout_;
  rt::ClassRegistry registry_;
  std::unique_ptr<rt::Stage> stage_;
};

}  // namespace guide
