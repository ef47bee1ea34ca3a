#pragma once

namespace rt {

class DisplayObject;

enum class EventType {
  Click,             // a press and release on the same interactive object
  Swipe,             // a horizontal gesture delivered to the stage
  FrameConstructed,  // the children of an object's current frame have been built
};

struct Event {
  EventType type;
  DisplayObject* target = nullptr;  // the object the event is delivered to; null for the stage
  int offsetX = 0;                  // swipes: +1 toward the right, -1 toward the left
  int offsetY = 0;
};

}  // namespace rt
