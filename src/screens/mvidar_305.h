#pragma once

#include "runtime/clip/Clip.h"
#include "text/TextClass.h"

namespace guide {

// The about clip: plays frames 1 to 15 and holds. Its named field `textField_4` is the link to the
// project's website, armed at frame 15; the feedback notice shows as a moving copy on frames 8 to
// 14 and a resting copy on frame 15.
class mvidar_305 : public rt::Clip, public TextClass {
 public:
  static constexpr int kArmedFrame = 15;

  explicit mvidar_305(const rt::ObjectInit& init);

  // The address the link opens, whatever the field shows.
  static std::string websiteAddress();

  NamedTextField textField_4{*this, "textField_4"};
  StaticText __id134_{"__id134_"};
  StaticText __id135_{"__id135_"};

 private:
  void arm();
  void openWebsite();
};

}  // namespace guide
