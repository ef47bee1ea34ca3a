#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/model/Geometry.h"

namespace rt {

// An entrance or other animation: values at key frames of the placing clip, interpolated
// between them and held before the first and after the last. Offsets add to the placement's
// position; scale and alpha multiply.
struct Keyframe {
  int frame = 1;
  double dx = 0;
  double dy = 0;
  double scale = 1;
  double alpha = 1;
};

struct Motion {
  std::string name;
  std::vector<Keyframe> keys;  // ascending frames, at least one

  Transform at(int frame) const;
};

struct FrameRange {
  int first = 1;
  int last = 1;
  bool contains(int frame) const { return frame >= first && frame <= last; }
};

// Something a clip kind draws or creates on a run of its frames. Items are drawn in the order of
// the layout source: later items lie above earlier ones.
struct Placement {
  FrameRange frames;
  std::string instanceName;  // empty for an anonymous child
  std::string className;
  Point position;
  double scale = 1;
  const Motion* motion = nullptr;
  int line = 0;
};

struct Picture {
  FrameRange frames;
  std::string asset;  // name of the SVG in the program's picture table
  Rect rect;
  const Motion* motion = nullptr;
  bool solid = false;  // takes the pointer, so that nothing beneath it is tapped through it
  int line = 0;
};

struct DisplayItem {
  enum class Kind { Picture, Placement } kind;
  std::size_t index;  // into ClipKind::pictures or ClipKind::placements
};

struct ClipKind {
  std::string className;
  bool isButton = false;
  int frameCount = 1;  // a Button has its four state frames
  std::map<std::string, int, std::less<>> labels;
  std::map<std::string, int, std::less<>> labelLines;  // where each label stands in the source
  std::vector<Picture> pictures;
  std::vector<Placement> placements;
  std::vector<DisplayItem> items;                                 // drawing order
  std::map<std::string, const Motion*, std::less<>> textMotions;  // by block name
  std::optional<Rect> hitArea;                                    // a Button's hit frame
  int line = 0;

  std::optional<int> labelFrame(std::string_view label) const;
  std::optional<std::string_view> labelAt(int frame) const;
};

// The largest stage a screen shows: no display or texture is wider or taller than 16384 pixels,
// and none refreshes more than 240 times a second.
inline constexpr int kLargestStageSide = 16384;
inline constexpr int kFastestFrameRate = 240;

// A run of screens of the outermost clip that belong together, opened at its label's frame, or,
// for a run that no label opens (the reader comes to it from the screen before), without one.
// The runtime shows on each of them where the reader stands and the section's title.
struct Section {
  std::string label;  // empty: no label opens the run
  FrameRange frames;
  std::string title;
  int line = 0;
};

// Screens of the outermost clip that the reader only passes through: arriving on one, the
// guide goes on to the frame of `label` (past the end of a section, back to the main screen).
struct ReturnScreen {
  FrameRange frames;
  std::string label;
  int line = 0;
};

// How the runtime writes a section's mark on its screens: in `fontFamily`, numbers with the ten
// `digits` ("0" to "9" unless given), and `text`, in which {title}, {n} and {count} stand for
// the section's title, the screen's place in it and its number of screens; a section of one
// screen shows `single` instead. Without a text the mark is the progress line alone.
struct SectionMarkStyle {
  std::string fontFamily;
  std::vector<std::string> digits{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  std::string text;
  std::string single = "{title}";
  int line = 0;
};

struct Layout {
  std::string file;  // source name, for messages
  // From the `stage` statement, which every layout has.
  double width = 0;
  double height = 0;
  double framesPerSecond = 0;
  std::string rootClass;
  std::vector<std::unique_ptr<Motion>> motions;
  std::vector<std::unique_ptr<ClipKind>> kinds;
  std::vector<Section> sections;      // in frame order, none overlapping
  std::vector<ReturnScreen> returns;  // none inside a section or on another
  SectionMarkStyle sectionMark;

  const ClipKind* find(std::string_view className) const;
  // The section that frame `frame` of the outermost clip belongs to, if any.
  const Section* sectionAt(int frame) const;
  // The return screen that frame `frame` of the outermost clip is, if any.
  const ReturnScreen* returnAt(int frame) const;
};

}  // namespace rt
