#pragma once

#include <memory>

namespace rt {

class Clip;
class DisplayObject;
class Stage;
struct Placement;

namespace text {
class TextState;
}

// The stage as the objects on its display list see it: it builds the children that the layout
// places and keeps what belongs to the whole list rather than to one object. Objects reach it
// through this interface only, so that the clip layer needs nothing of the layers above it.
class DisplayList {
 public:
  DisplayList(const DisplayList&) = delete;
  DisplayList& operator=(const DisplayList&) = delete;

  virtual Stage& stage() = 0;
  virtual Clip* root() const = 0;
  // Builds the child that `placement` describes, or null when it cannot be built.
  virtual std::shared_ptr<DisplayObject> create(const Placement& placement, Clip* parent) = 0;
  // What the text services keep for this list: the fonts awaited and who watches their calls.
  virtual text::TextState& textState() = 0;

  // The list whose object is being constructed now, or null outside a construction. A
  // constructor's calls that name no object (the font check) belong to this list.
  static DisplayList* underConstruction() { return underConstruction_; }

  // Marks `list` as the one under construction for its lifetime; constructions nest.
  class Constructing {
   public:
    explicit Constructing(DisplayList* list) : previous_(underConstruction_) {
      underConstruction_ = list;
    }
    ~Constructing() { underConstruction_ = previous_; }
    Constructing(const Constructing&) = delete;
    Constructing& operator=(const Constructing&) = delete;

   private:
    DisplayList* previous_;
  };

 protected:
  DisplayList() = default;
  virtual ~DisplayList() = default;

 private:
  static inline thread_local DisplayList* underConstruction_ = nullptr;
};

}  // namespace rt
