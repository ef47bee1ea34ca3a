#include "runtime/render/Compositor.h"

#include <cmath>
#include <tuple>

#include "runtime/clip/Clip.h"
#include "runtime/stage/ControlBand.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"

namespace rt::render {
namespace {

void drawPicture(const Picture& picture, int frame, const Transform& toStage, Canvas& canvas) {
  if (!picture.frames.contains(frame)) return;
  Transform local;
  if (picture.motion) local = picture.motion->at(frame);
  const Transform placed = local.then(toStage);
  if (placed.alpha <= 0 || placed.scale <= 0) return;
  canvas.drawPicture(picture.asset, placed.apply(picture.rect), placed.alpha);
}

void drawTexts(const DisplayObject& object, const Transform& toStage, Canvas& canvas) {
  for (const auto* block : text::displayedBlocks(object)) {
    // The entrance moves and scales the box about the container's origin, as bounds() does.
    const Transform boxToParent =
        Transform{block->box.x, block->box.y, 1, 1}.then(object.textTransform(block->instanceName));
    const Transform boxToStage = boxToParent.then(toStage);
    if (boxToStage.alpha <= 0 || boxToStage.scale <= 0) continue;
    canvas.drawText(*block, boxToStage);
  }
}

void drawObject(const DisplayObject& object, const Transform& parentToStage, Canvas& canvas) {
  if (!object.visible()) return;
  const Transform toStage = object.transform().then(parentToStage);
  if (toStage.alpha <= 0 || toStage.scale <= 0) return;
  const ClipKind& kind = object.kind();
  const int frame = object.currentFrame();
  const auto& children = object.children();
  // Children are kept in the order of their placements, so one pass over the items finds them.
  std::size_t nextChild = 0;
  for (const DisplayItem& item : kind.items) {
    if (item.kind == DisplayItem::Kind::Picture) {
      drawPicture(kind.pictures[item.index], frame, toStage, canvas);
      continue;
    }
    const Placement* placement = &kind.placements[item.index];
    for (std::size_t i = nextChild; i < children.size(); ++i) {
      if (children[i]->placement() != placement) continue;
      drawObject(*children[i], toStage, canvas);
      nextChild = i + 1;
      break;
    }
  }
  drawTexts(object, toStage, canvas);
}

// Where the reader stands in the section, over the screen and moving with it: a thin line along
// the bottom edge that fills from the right, the way the text reads, as the reader goes on, and
// the section's label above it.
void drawSectionMark(const Stage& stage, double offsetX, Canvas& canvas) {
  const Clip* root = stage.root();
  if (!root) return;
  const auto mark = stage.sectionMarks().at(root->currentFrame());
  if (!mark) return;
  const double width = stage.layout().width, height = stage.layout().height;
  constexpr double kLine = 3;
  constexpr std::uint32_t kTrack = 0x07111d, kGold = 0xe2bc6a;
  canvas.fillRect({offsetX, height - kLine, width, kLine}, kTrack, 0.6);
  const double done = width * mark->place / mark->count;
  canvas.fillRect({offsetX + width - done, height - kLine, done, kLine}, kGold, 0.95);
  if (!mark->label) return;
  const Rect plate = ControlBand(stage.layout()).label();
  canvas.fillRect({plate.x + offsetX, plate.y, plate.width, plate.height}, kTrack, 0.55);
  canvas.drawText(*mark->label, Transform{mark->label->box.x + offsetX, mark->label->box.y, 1, 1});
}

// The control that keys act on: a gold ring with a dark edge around its bounds.
void drawFocus(const Stage& stage, double offsetX, Canvas& canvas) {
  const DisplayObject* focused = stage.focus();
  if (!focused) return;
  Transform toStage{offsetX, 0, 1, 1};
  for (const DisplayObject* at = focused; at->parent(); at = at->parent()) {
    toStage = at->transform().then(toStage);
  }
  const Rect area = toStage.apply(focused->bounds());
  constexpr std::uint32_t kGold = 0xf2cf7a, kEdge = 0x07111d;
  for (const auto& [outset, thickness, rgb] :
       {std::tuple{7.0, 2.0, kEdge}, std::tuple{5.0, 3.0, kGold}}) {
    const Rect r{area.x - outset, area.y - outset, area.width + 2 * outset,
                 area.height + 2 * outset};
    canvas.fillRect({r.x, r.y, r.width, thickness}, rgb, 0.95);
    canvas.fillRect({r.x, r.y + r.height - thickness, r.width, thickness}, rgb, 0.95);
    canvas.fillRect({r.x, r.y + thickness, thickness, r.height - 2 * thickness}, rgb, 0.95);
    canvas.fillRect(
        {r.x + r.width - thickness, r.y + thickness, thickness, r.height - 2 * thickness}, rgb,
        0.95);
  }
}

void drawScreen(const Stage& stage, double offsetX, Canvas& canvas) {
  const double pixels = canvas.pixelsPerUnit();
  if (pixels > 0) offsetX = std::round(offsetX * pixels) / pixels;
  if (const Clip* root = stage.root()) drawObject(*root, Transform{offsetX, 0, 1, 1}, canvas);
  drawSectionMark(stage, offsetX, canvas);
  // The program's own controls go with the screen they belong to.
  for (const auto& picture : stage.overlay()) {
    canvas.drawPicture(
        picture.asset,
        {picture.rect.x + offsetX, picture.rect.y, picture.rect.width, picture.rect.height}, 1);
  }
}

}  // namespace

void compose(const Stage& stage, Canvas& canvas) {
  const ScreenFollow& follow = stage.input().follow();
  const double offset = follow.offset();
  if (const Stage* neighbour = follow.neighbour()) {
    // The neighbour lies on the side the finger pulls it in from.
    drawScreen(*neighbour, offset - follow.direction() * stage.layout().width, canvas);
  }
  drawScreen(stage, offset, canvas);
  drawFocus(stage, offset, canvas);
}

}  // namespace rt::render
