/*
 * Runs the compositor against a canvas that hashes each command instead of painting it, and
 * separately walks the display list for clips that are still playing. The canvas carries one
 * running hash through the calls, so their order counts as much as their values.
 */
#include "runtime/render/Scene.h"

#include <cstring>
#include <string_view>

#include "runtime/clip/Clip.h"
#include "runtime/render/Compositor.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"

namespace rt::render {
namespace {

// FNV-1a over the drawing commands.
class HashingCanvas : public Canvas {
 public:
  void drawPicture(std::string_view asset, const Rect& stageRect, double alpha) override {
    mix('P');
    mix(asset);
    mix(stageRect.x, stageRect.y, stageRect.width, stageRect.height, alpha);
  }

  void drawText(const text::BlockRegistration& block, const Transform& boxToStage) override {
    mix('T');
    mix(block.look());
    mix(boxToStage.x, boxToStage.y, boxToStage.scale, boxToStage.alpha);
  }

  void fillRect(const Rect& stageRect, std::uint32_t rgb, double alpha) override {
    mix('R');
    mix(stageRect.x, stageRect.y, stageRect.width, stageRect.height, double(rgb), alpha);
  }

  std::uint64_t value() const { return hash_; }

 private:
  void mixBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      hash_ ^= bytes[i];
      hash_ *= 0x100000001b3ULL;
    }
  }
  void mix(char tag) { mixBytes(&tag, 1); }
  // The length goes in first to mark where the string ends: without it, bytes could move between a
  // name and what follows it and still give the same hash.
  void mix(std::string_view text) {
    const std::size_t size = text.size();
    mixBytes(&size, sizeof size);
    mixBytes(text.data(), text.size());
  }
  // Hashes the bit patterns, so 0.0 and -0.0 count as different.
  template <class... Values>
  void mix(double first, Values... rest) {
    for (double value : {first, double(rest)...}) mixBytes(&value, sizeof value);
  }

  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::uint64_t sceneSignature(const Stage& stage) {
  HashingCanvas canvas;
  compose(stage, canvas);
  return canvas.value();
}

bool everyClipHolds(const Stage& stage) {
  bool holds = true;
  stage.forEachObject([&](DisplayObject& object) {
    // The cast gives null for an object that is no clip, and such an object has no say in the
    // result.
    const auto* clip = dynamic_cast<const Clip*>(&object);
    if (clip && clip->isPlaying() && clip->totalFrames() > 1) holds = false;
  });
  return holds;
}

}  // namespace rt::render
