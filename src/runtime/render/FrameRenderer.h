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

// Composes the stage into a frame of a given pixel size, letterboxed on black. The window shows
// these frames and the replay tool writes them to files: both go through render(), so a shot
// has the window's pixels at the same size. Picture rasters are cached for the frame size, about
// three frames' worth, and those warmed ahead (the pictures of the two neighbouring screens at
// most) apart from them; text rasters about one frame's worth, at least 4 MB. Each renderer keeps
// its own caches.
class FrameRenderer {
 public:
  // `pictures` holds the SVG sources that layout data names; it must outlive the renderer.
  explicit FrameRenderer(const assets::Table& pictures);
  // As above, with pictures drawn at build time (a RasterPack's bytes, which must outlive the
  // renderer) shown wherever their size is the one needed.
  FrameRenderer(const assets::Table& pictures, std::span<const std::byte> drawnAtBuild);

  // Draws the whole frame anew. The image stays valid until the next call.
  FrameImage render(const Stage& stage, int width, int height);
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

  Surface frame_;
  Letterbox letterbox_;
  PictureCache pictures_;
  TextRasterCache texts_;
};

}  // namespace rt::render
