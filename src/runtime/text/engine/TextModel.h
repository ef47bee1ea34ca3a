#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rt::text {

// A colour with components from 0 to 1.
struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;

  bool operator==(const Color&) const = default;
};

enum class Direction { LeftToRight, RightToLeft };
enum class TextAlign { Start, End, Left, Right, Center, Justify };
enum class TextJustify { InterWord, Distribute };
enum class TabAlignment { Start, Center, End, Decimal };

struct TabStop {
  TabAlignment alignment = TabAlignment::Start;
  double position = 0;  // pixels from the paragraph's start edge

  bool operator==(const TabStop&) const = default;
};

// The parts of a model start empty; a part that stands for an element of the markup starts from
// what that element has when it writes no key (defaultRun() and the others in MarkupSchema.h).

// Inner margins of the box, in pixels.
struct ContainerSettings {
  double paddingLeft = 0;
  double paddingTop = 0;
  double paddingRight = 0;
  double paddingBottom = 0;

  bool operator==(const ContainerSettings&) const = default;
};

struct FlowSettings {
  std::string locale;

  bool operator==(const FlowSettings&) const = default;
};

// One run with every run key of the markup, keys left out already replaced by their defaults.
struct Run {
  std::string text;
  double backgroundAlpha = 0;
  std::optional<Color> backgroundColor;  // empty: "transparent"
  std::optional<Color> color;            // empty: "transparent", nothing drawn
  std::string fontFamily;
  double fontSize = 0;  // pixels
  bool italic = false;
  bool bold = false;
  bool kerning = false;          // "auto" and "on"
  double lineHeightPercent = 0;  // of the font size
  bool lineThrough = false;
  std::string locale;
  double textAlpha = 0;
  bool underline = false;
  std::string textRotation;         // lines are horizontal; glyphs are never rotated
  double trackingRightPercent = 0;  // of the font size, after each character

  bool operator==(const Run&) const = default;
};

struct Paragraph {
  Direction direction = Direction::LeftToRight;
  double endIndent = 0;
  double spaceAfter = 0;
  double spaceBefore = 0;
  double startIndent = 0;
  std::vector<TabStop> tabStops;
  TextAlign textAlign = TextAlign::Start;
  TextAlign textAlignLast = TextAlign::Start;
  double textIndent = 0;
  TextJustify textJustify = TextJustify::InterWord;
  std::vector<Run> runs;

  bool operator==(const Paragraph&) const = default;
};

struct TextModel {
  ContainerSettings container;
  FlowSettings flow;
  std::vector<Paragraph> paragraphs;

  bool operator==(const TextModel&) const = default;
};

}  // namespace rt::text
