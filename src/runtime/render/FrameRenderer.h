#pragma once

#include <cstdint>
#include <span>

#include "runtime/render/Letterbox.h"
#include "runtime/render/PictureCache.h"
#include "runtime/render/Surface.h"
#include "runtime/render/TextRasterCache.h"

namespace rt {
class Stage;
}

namespace rt::render {

// A composed frame: opaque pixels, premultiplied ARGB32 in native byte order (Cairo's
// CAIRO_FORMAT_ARGB32), rows `stride` bytes apart.
struct FrameImage {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  cairo_surface_t* surface = nullptr;
};

// Pixels of the caller's that a frame is drawn into, in the same format as a FrameImage's: the
// window's own frame buffer, so that no copy of the frame is kept apart from it.
struct FrameTarget {
  std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

// How many screens' pictures a renderer keeps drawn, and for how many screens it keeps text.
enum class PicturesKept {
  // The screen shown: for a tool that writes a frame of one screen after another.
  ShownScreen,
  // The screen shown and the two on either side of it, which a window draws ahead.
  WithNeighbours,
};

// Composes the stage into a frame of a given pixel size, letterboxed on black. The window shows
// these frames and the replay tool writes them to files: both go through the same drawing, so a
// shot has the window's pixels at the same size. Each renderer keeps its own caches, bounded in
// bytes by the frame size (a frame is width × height × 4 bytes): picture rasters, those warmed
// ahead included, one frame's worth per screen kept and half a frame for the smaller pictures of
// panels and buttons; text rasters a quarter of a frame's worth, at least 1 MB, for each screen a
// frame shows at once (two in a window, where a drag pulls in a neighbour).
class FrameRenderer {
 public:
  // `pictures` holds the SVG sources that layout data names; it must outlive the renderer.
  explicit FrameRenderer(const assets::Table& pictures,
                         PicturesKept kept = PicturesKept::WithNeighbours);
  // As above, with pictures drawn at build time (a RasterPack's bytes, which must outlive the
  // renderer) shown wherever their size is the one needed.
  FrameRenderer(const assets::Table& pictures, std::span<const std::byte> drawnAtBuild,
                PicturesKept kept = PicturesKept::WithNeighbours);

  // Draws the whole frame anew into a frame of the renderer's own. The image stays valid until
  // the next call or releaseFrame().
  FrameImage render(const Stage& stage, int width, int height);
  // Draws the whole frame anew into `target`, of any stride Cairo takes (a multiple of 4 bytes,
  // at least 4 × width). False, drawing nothing, when it does not take it.
  bool render(const Stage& stage, const FrameTarget& target);
  // Lets go of the renderer's own frame, for a caller that draws into its own pixels from now on
  // or draws a frame only now and then.
  void releaseFrame() { frame_.reset(); }
  // Makes the picture and text rasters that render() would need for `stage` at this frame size,
  // drawing nothing, so that a later frame that shows them only puts them on pixels. Text is
  // rasterised at once; pictures are drawn on a thread of their own, and a frame that needs one
  // still being drawn waits for it. What was warmed stays until forgetWarmed().
  void warm(const Stage& stage, int width, int height);
  // Lets go of the pictures warmed that no frame has shown since.
  void forgetWarmed();
  // Waits until every picture warmed is drawn.
  void finishWarming();
  const Letterbox& letterbox() const { return letterbox_; }

  std::size_t cachedBytes() const { return pictures_.bytes() + pictures_.aheadBytes(); }

 private:
  void useFrameSize(int width, int height);
  // Makes the rasters a frame of `stage` needs, its pictures at once or drawn ahead.
  void prepare(const Stage& stage, int width, int height, bool picturesAhead);
  void draw(const Stage& stage, cairo_surface_t* target);

  PicturesKept kept_;
  Surface frame_;
  int cacheWidth_ = 0;
  int cacheHeight_ = 0;
  Letterbox letterbox_;
  PictureCache pictures_;
  TextRasterCache texts_;
};

}  // namespace rt::render
