#pragma once

#include <array>
#include <string_view>

#include "runtime/model/Layout.h"

namespace guide {

// The screens of the main sequence as the guide's navigation knows them. Frame 1 is the cover,
// frame 2 the main screen with the section menu; the return screens are declared in the layout
// data, and every other frame is a content screen.
inline constexpr int kCoverScreen = 1;
inline constexpr int kMainScreen = 2;
inline constexpr int kScreens = 131;

// A button of the section menu and the label of the main sequence it opens. A section's
// screens play their entrances on arrival; the about screen holds.
struct MenuEntry {
  std::string_view button;
  std::string_view label;
  bool plays = true;
};

inline constexpr std::array<MenuEntry, 6> kSectionMenu{{
    {"button_2", "rah"},
    {"button_haramorvan", "emamorvan"},
    {"button_tal", "tal"},
    {"button_mazar", "margad"},
    {"button_hazrattiral", "hazrattiral"},
    {"button_1", "dar", false},
}};

inline bool isReturnScreen(const rt::Layout& layout, int frame) {
  return layout.returnAt(frame) != nullptr;
}

inline bool isContentScreen(const rt::Layout& layout, int frame) {
  return frame > kMainScreen && frame <= kScreens && !isReturnScreen(layout, frame);
}

}  // namespace guide
