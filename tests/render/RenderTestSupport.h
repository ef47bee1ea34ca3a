#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "replay/Replayer.h"
#include "runtime/clip/ClassRegistry.h"
#include "runtime/model/Layout.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/Surface.h"
#include "runtime/stage/Stage.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/TextService.h"

namespace rendersupport {

// Records each drawing command as one line: "asset x,y wxh a=alpha" for a picture,
// "text NAME x,y s=scale a=alpha" for a text block, "rect x,y wxh #rrggbb a=alpha" for a filled
// rectangle.
class RecordingCanvas : public rt::render::Canvas {
 public:
  void drawPicture(std::string_view asset, const rt::Rect& stageRect, double alpha) override;
  void drawText(const rt::text::BlockRegistration& block, const rt::Transform& boxToStage) override;
  void fillRect(const rt::Rect& stageRect, std::uint32_t rgb, double alpha) override;

  std::vector<std::string> lines;
  std::vector<std::pair<std::string, rt::Rect>> pictures;
};

std::vector<std::string> recorded(const rt::Stage& stage);

// A stage over a layout of plain clips and buttons, started.
struct TestStage {
  explicit TestStage(std::string_view layoutSource);

  rt::Layout layout;
  rt::ClassRegistry registry;
  rt::RecordingSystem system;
  std::unique_ptr<rt::Stage> stage;
};

// Runs replay commands, one per line.
void runScript(replay::Replayer& replayer, std::string_view script);

// A frame's pixels as 0xAARRGGBB words, row after row.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> words;
  std::uint32_t at(int x, int y) const { return words[std::size_t(y) * std::size_t(width) + x]; }
};
Pixels pixelsOf(const rt::render::FrameImage& image);
Pixels pixelsOf(cairo_surface_t* surface);
Pixels readPng(const std::string& path);

// How far two images differ: the share of pixels with a channel off by more than `threshold`,
// and the largest difference of any channel.
struct Difference {
  double differingShare = 1;
  int largest = 255;
};
Difference compare(const Pixels& a, const Pixels& b, int threshold);

}  // namespace rendersupport
