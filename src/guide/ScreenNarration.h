#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/VoicePack.h"

namespace rt {
class Stage;
class DisplayObject;
struct Section;
}  // namespace rt

namespace guide {

// What a screen says when it is read aloud, as the names of the voices that say it, in reading
// order: the lettering of its pictures and its text blocks as they are drawn, then where the
// reader stands in the section. The main screen says how it is used instead of reading out its
// buttons; with the exit question shown, the question and its two answers.
std::vector<std::string> screenNarration(const rt::Stage& stage,
                                         const rt::audio::VoicePack& voices);

// What names a section in the voices' names: its label, or its first screen where it has none.
std::string sectionKey(const rt::Section& section);
// The voice of the place label on screen `place` of a section: "place-KEY-PLACE".
std::string placeItemName(const rt::Section& section, int place);

// What a control says on a first tap in listen mode: the lettering of its first look (a
// button's up state, a clip's first frame) or the text it shows; `field` names a text field of
// it that was tapped.
std::vector<std::string> controlNarration(const rt::DisplayObject& control, std::string_view field,
                                          const rt::audio::VoicePack& voices);

}  // namespace guide
