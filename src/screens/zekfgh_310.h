#pragma once

#include "runtime/clip/Clip.h"
#include "text/TextClass.h"

namespace guide {

// The contact widget: shows the author's e-mail address; one click on `button_5` replaces it with
// the software house's name for as long as the widget is shown.
class zekfgh_310 : public rt::Clip, public TextClass {
 public:
  explicit zekfgh_310(const rt::ObjectInit& init);

  NamedTextField fka{*this, "fka"};
  NamedTextField textField_5{*this, "textField_5"};

 private:
  void arm();
  void reveal();
};

}  // namespace guide
