// Draws the pictures of the guide's first frame at the design size and packs their pixels, so
// that the programs show their first frame without drawing a picture.
//
//   pg-prerender OUTPUT
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>

#include "embedded/GuideAssets.h"
#include "guide/Guide.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Compositor.h"
#include "runtime/render/Letterbox.h"
#include "runtime/render/PictureCache.h"
#include "runtime/render/RasterPack.h"
#include "runtime/system/RecordingSystem.h"

namespace {

// The pictures a frame of the design size draws, each at its pixel size, once.
class PicturesOfAFrame : public rt::render::Canvas {
 public:
  explicit PicturesOfAFrame(const rt::render::Letterbox& letterbox) : letterbox_(letterbox) {}

  // Records a picture instead of drawing it. The opacity argument is ignored, and the same asset
  // at two pixel sizes gives two entries, because the size is part of what is compared.
  void drawPicture(std::string_view asset, const rt::Rect& stageRect, double) override {
    const rt::render::PixelRect pixels = letterbox_.pixelRect(stageRect);
    const rt::render::PictureSize picture{std::string(asset), pixels.width, pixels.height};
    // A picture that covers no pixels has nothing to pack.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    for (const auto& known : pictures) {
      if (known == picture) return;
    }
    pictures.push_back(picture);
  }
  // Text and fills are dropped, since only pictures go into the pack.
  void drawText(const rt::text::BlockRegistration&, const rt::Transform&) override {}
  void fillRect(const rt::Rect&, std::uint32_t, double) override {}

  std::vector<rt::render::PictureSize> pictures;

 private:
  // Held by value, because main passes in a temporary.
  rt::render::Letterbox letterbox_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pg-prerender OUTPUT\n";
    return 2;
  }
  rt::RecordingSystem system;
  guide::Guide guide(system);
  const rt::Layout& layout = guide.layout();
  const auto width = static_cast<int>(layout.width), height = static_cast<int>(layout.height);
  // The window has the stage's own size with any fraction cut off, so a stage of 800 by 600 is
  // fitted into 800 by 600 pixels.
  PicturesOfAFrame frame(rt::render::Letterbox::fit(layout.width, layout.height, width, height));
  // Composing the stage draws nothing here; it only fills frame.pictures, which the loop below
  // turns into pixels.
  rt::render::compose(guide.stage(), frame);

  rt::render::PictureCache cache(guide::pictures(), std::numeric_limits<std::size_t>::max());
  std::vector<rt::render::RasterPack::Raster> rasters;
  for (const auto& picture : frame.pictures) {
    cairo_surface_t* surface = cache.raster(picture.asset, picture.width, picture.height);
    // One picture that can't be drawn ends the run before the output is opened, so no partial pack
    // is written.
    if (!surface) {
      std::cerr << "layout/pictures/" << picture.asset << ":1: cannot be drawn\n";
      return 1;
    }
    rt::render::RasterPack::Raster raster;
    raster.picture = picture;
    // Cairo may pad its rows, so the stride is stored with the pixels and must be used to step
    // from row to row.
    raster.stride = cairo_image_surface_get_stride(surface);
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    // Copies stride times height bytes, padding included: a stride of 40 and a height of 20 give
    // 800. Both are widened first, so the product isn't computed in int.
    raster.pixels.assign(pixels, pixels + std::size_t(raster.stride) * std::size_t(picture.height));
    rasters.push_back(std::move(raster));
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << rt::render::RasterPack::write(rasters);
  // This also catches a file that couldn't be opened, as the stream is then already in a failed
  // state.
  if (!out) {
    std::cerr << argv[1] << ":1: cannot write the file\n";
    return 1;
  }
  return 0;
}
