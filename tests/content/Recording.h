#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/model/Geometry.h"

namespace audit {

// One instance of a class with text, as the guide built it (or as the audit had to build it).
struct RecordedInstance {
  std::string className;
  bool placed = false;  // built by the layout while the screens were shown
  std::string failure;  // why it could not be built, when the audit had to build it
  bool isButton = false;
  int frameCount = 0;    // a clip's frame count; 4 for a Button
  int heldAt = 0;        // the frame at which it was first seen held; 0 when it never held
  int highestFrame = 0;  // the highest frame it was seen showing
  std::vector<std::string> calls;           // the text service calls of its construction, in order
  std::string checkFontName;                // its __checkFontName_
  std::vector<std::string> installedFonts;  // the font classes its __installFonts_ registers
};

// One registration as a text service holds it.
struct RecordedBlock {
  std::size_t instance = 0;  // index into Recording::instances
  std::string containerClass;
  std::string service;  // "StaticTextService" or "FieldTextService"
  std::string name;
  int firstFrame = 0;
  int lastFrame = 0;
  rt::Rect box;
  bool multiFrame = false;
  bool singleFrame = false;
  bool completed = false;
  std::string markup;    // the registered tree, written out as one line
  std::string dataLine;  // the line of the built data files the block comes from; empty if none
};

struct Recording {
  std::vector<RecordedInstance> instances;
  std::vector<RecordedBlock> blocks;  // per instance, in registration order
  std::vector<std::string> failures;  // what kept the recording itself from being complete
};

}  // namespace audit
