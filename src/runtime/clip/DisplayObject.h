#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/clip/DisplayList.h"
#include "runtime/events/EventSource.h"
#include "runtime/model/Layout.h"

namespace rt {

// What the runtime hands to a constructor of a clip or button class.
struct ObjectInit {
  DisplayList* list = nullptr;
  const ClipKind* kind = nullptr;
  Clip* parent = nullptr;                // null for the outermost clip
  const Placement* placement = nullptr;  // null for the outermost clip
};

// The text blocks registered for one object, as the text services keep them: owned by the
// object, so that they go when it goes. The clip layer asks only for the area they cover.
class RegisteredText {
 public:
  virtual ~RegisteredText() = default;
  // The area the blocks shown now cover, in the coordinates of `owner`.
  virtual Rect area(const DisplayObject& owner) const = 0;
};

// Anything on the display list: a Clip or a Button.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  explicit DisplayObject(const ObjectInit& init);
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // The instance name the layout gives, or empty for an anonymous child.
  const std::string& name() const;
  const std::string& className() const { return kind_->className; }
  const ClipKind& kind() const { return *kind_; }
  const Placement* placement() const { return placement_; }
  Clip* parent() const { return parent_; }
  Stage& stage() const { return list_->stage(); }
  DisplayList& displayList() const { return *list_; }

  // The outermost clip above this object, or null once the object has left the display list.
  Clip* root() const;
  bool onStage() const { return onStage_; }

  bool visible() const { return visible_; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }

  EventSource& events() { return events_; }
  const EventSource& events() const { return events_; }

  // The frame shown now; for a Button, its state frame (1 up, 2 over, 3 down).
  virtual int currentFrame() const = 0;
  virtual bool isButton() const { return false; }

  // The objects placed inside this one, in drawing order: a clip's children, none for a button.
  virtual const std::vector<std::shared_ptr<DisplayObject>>& children() const;
  // One tick of the display list: a clip moves on a frame, or tells its subscribers that the
  // frame it holds was built again; any other object only tells its subscribers.
  virtual void advance();

  // Position, scale and opacity in the parent, with the placement's motion at the parent's frame.
  Transform transform() const;
  // How the text block `blockName` stands in this object now: its entrance motion, if the
  // layout gives it one, at the current frame.
  Transform textTransform(std::string_view blockName) const;
  // The area this object draws on, in its own coordinates, at its current frame.
  virtual Rect bounds() const;

  // Dispatches to this object's subscribers, stopping if a handler removes the object.
  void dispatch(const Event& event);

  // The text services' record of this object's blocks; null until a block is registered.
  RegisteredText* registeredText() const { return text_.get(); }
  void setRegisteredText(std::unique_ptr<RegisteredText> text) { text_ = std::move(text); }

 protected:
  // The runtime calls this once the object has been taken off the display list.
  virtual void leaveStage();
  friend class Clip;
  friend class Stage;

 private:
  DisplayList* list_;
  const ClipKind* kind_;
  Clip* parent_;
  const Placement* placement_;
  bool visible_ = true;
  bool onStage_ = true;
  EventSource events_;
  std::unique_ptr<RegisteredText> text_;
};

}  // namespace rt
