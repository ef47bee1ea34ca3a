#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/clip/DisplayObject.h"

namespace rt {

// An object that shows numbered frames (counted from 1), with labels, an action per frame run on
// every arrival after the frame's children exist, a playing or held state, and children that the
// layout places on runs of frames.
class Clip : public DisplayObject {
 public:
  explicit Clip(const ObjectInit& init);
  ~Clip() override;

  int currentFrame() const override { return frame_; }
  int totalFrames() const { return kind().frameCount; }
  bool isPlaying() const { return playing_; }
  std::optional<std::string_view> currentLabel() const { return kind().labelAt(frame_); }

  // Navigation. Each takes effect at once, the target frame's action included. Unknown labels
  // and frames out of range change nothing.
  void hold() { playing_ = false; }
  void play() { playing_ = true; }
  void goToAndHold(std::string_view label);
  void goToAndPlay(std::string_view label);
  void goToFrameAndHold(int frame);
  void goToFrameAndPlay(int frame);
  void stepBack();     // previous frame and hold; nothing on frame 1
  void stepForward();  // next frame and hold; nothing on the last frame

  DisplayObject* child(std::string_view name) const;
  template <class T>
  T* child(std::string_view name) const {
    return dynamic_cast<T*>(child(name));
  }
  const std::vector<std::shared_ptr<DisplayObject>>& children() const override { return children_; }

  Rect bounds() const override;

  // Runtime entry points: show frame 1 after construction, and advance one tick.
  void start();
  void advance() override;

 protected:
  // Attaches `action` to `frame`; it runs on every arrival at that frame.
  void setFrameAction(int frame, std::function<void()> action);
  void leaveStage() override;
  friend class Stage;

 private:
  void arrive(int frame);
  bool syncChildren();
  void removeChildAt(std::size_t index);

  int frame_ = 0;
  bool playing_ = true;
  unsigned arrivals_ = 0;  // counts arrivals, so that stale work can tell it was superseded
  std::map<int, std::function<void()>> actions_;
  std::vector<std::shared_ptr<DisplayObject>> children_;  // in drawing order
};

}  // namespace rt
