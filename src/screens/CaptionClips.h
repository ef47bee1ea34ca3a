#pragma once

#include "runtime/clip/Button.h"
#include "runtime/clip/Clip.h"
#include "text/TextClass.h"

namespace guide {

// The introduction: the program's purpose and the commissioning organisation's name.
class mvimatninterdar_308 : public rt::Clip, public TextClass {
 public:
  explicit mvimatninterdar_308(const rt::ObjectInit& init);
  StaticText __id136_{"__id136_"};
  StaticText __id137_{"__id137_"};
};

// The caption of the about section.
class Symbol1_309 : public rt::Clip, public TextClass {
 public:
  explicit Symbol1_309(const rt::ObjectInit& init);
  StaticText __id138_{"__id138_"};
};

// The commissioning organisation's name on its own.
class mviarrmspelum_11 : public rt::Clip, public TextClass {
 public:
  explicit mviarrmspelum_11(const rt::ObjectInit& init);
  StaticText __id0_{"__id0_"};
};

// The credits button: the author's name on its up, over and down states; nothing on its hit state.
class Symbol1jhgf_311 : public rt::Button, public TextClass {
 public:
  explicit Symbol1jhgf_311(const rt::ObjectInit& init);
  StaticText __id139_{"__id139_"};
};

}  // namespace guide
