/*
 * Gives the render tests two ways to look at a stage: as lines of text and as pixels. `recorded`
 * composes a stage onto a `RecordingCanvas`, which draws nothing and keeps one line per command.
 * Frames, Cairo surfaces and PNG files all become `Pixels` with no gaps between rows, which
 * `compare` then measures channel by channel. A surface or file that cannot be read becomes an
 * empty `Pixels`, which `compare` reports as wholly different.
 */
#include "RenderTestSupport.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "runtime/model/LayoutParser.h"
#include "runtime/render/Compositor.h"

namespace rendersupport {
namespace {

std::string number(double value) {
  std::ostringstream out;
  out << std::round(value * 1000) / 1000;
  return out.str();
}

}  // namespace

void RecordingCanvas::drawPicture(std::string_view asset, const rt::Rect& r, double alpha) {
  lines.push_back(std::string(asset) + " " + number(r.x) + "," + number(r.y) + " " +
                  number(r.width) + "x" + number(r.height) + " a=" + number(alpha));
  // Keeps the rectangle unrounded, for checks finer than the text line allows.
  pictures.emplace_back(std::string(asset), r);
}

void RecordingCanvas::drawText(const rt::text::BlockRegistration& block, const rt::Transform& t) {
  lines.push_back("text " + block.instanceName + " " + number(t.x) + "," + number(t.y) +
                  " s=" + number(t.scale) + " a=" + number(t.alpha));
}

void RecordingCanvas::fillRect(const rt::Rect& r, std::uint32_t rgb, double alpha) {
  // Room for `#`, six digits and the closing null; the mask below keeps the number to six digits.
  char colour[8];
  std::snprintf(colour, sizeof colour, "#%06x", static_cast<unsigned>(rgb & 0xffffff));
  lines.push_back(std::string("rect ") + number(r.x) + "," + number(r.y) + " " + number(r.width) +
                  "x" + number(r.height) + " " + colour + " a=" + number(alpha));
}

std::vector<std::string> recorded(const rt::Stage& stage) {
  RecordingCanvas canvas;
  rt::render::compose(stage, canvas);
  return canvas.lines;
}

TestStage::TestStage(std::string_view layoutSource) : layout(rt::parseLayout(layoutSource)) {
  // Made last, since it takes the three other members, which are declared before it and so are
  // also destroyed after it.
  stage = std::make_unique<rt::Stage>(layout, registry, system);
  stage->start();
}

void runScript(replay::Replayer& replayer, std::string_view script) {
  std::istringstream in{std::string(script)};
  std::ostringstream out;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    // Counted before parsing, so lines that yield no command still keep later numbers true to the
    // script.
    ++number;
    if (auto command = replay::parseLine(text, number)) replayer.run({number, *command}, out);
  }
}

Pixels pixelsOf(const rt::render::FrameImage& image) {
  Pixels p;
  p.width = image.width;
  p.height = image.height;
  p.words.resize(std::size_t(p.width) * std::size_t(p.height));
  for (int y = 0; y < p.height; ++y) {
    // Copies row by row because the stride may exceed width × 4; the padding is left behind.
    std::memcpy(&p.words[std::size_t(y) * std::size_t(p.width)],
                image.pixels + std::size_t(y) * std::size_t(image.stride),
                std::size_t(p.width) * 4);
  }
  return p;
}

Pixels pixelsOf(cairo_surface_t* surface) {
  // Cairo may hold back drawing until a flush, so this comes before the pixels are read.
  cairo_surface_flush(surface);
  rt::render::FrameImage image;
  image.pixels = cairo_image_surface_get_data(surface);
  image.width = cairo_image_surface_get_width(surface);
  image.height = cairo_image_surface_get_height(surface);
  image.stride = cairo_image_surface_get_stride(surface);
  return image.pixels ? pixelsOf(image) : Pixels{};
}

Pixels readPng(const std::string& path) {
  rt::render::Surface png(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(png.get()) != CAIRO_STATUS_SUCCESS) return {};
  // Whatever format the file had, compare as ARGB32.
  rt::render::Surface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32,
                                                      cairo_image_surface_get_width(png.get()),
                                                      cairo_image_surface_get_height(png.get())));
  cairo_t* cr = cairo_create(argb.get());
  cairo_set_source_surface(cr, png.get(), 0, 0);
  // SOURCE replaces colour and alpha alike instead of blending.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return pixelsOf(argb.get());
}

Difference compare(const Pixels& a, const Pixels& b, int threshold) {
  // Two empty images also get the default result, share 1 and largest 255, so two failed reads
  // never pass as equal.
  if (a.width != b.width || a.height != b.height || a.words.empty()) return {};
  Difference d{0, 0};
  std::size_t differing = 0;
  for (std::size_t i = 0; i < a.words.size(); ++i) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = int(a.words[i] >> shift & 0xff), cb = int(b.words[i] >> shift & 0xff);
      worst = std::max(worst, std::abs(ca - cb));
    }
    d.largest = std::max(d.largest, worst);
    // A pixel counts once, by its worst channel: channels off by 2 and 3 count at threshold 2 but
    // not at 3, while `largest` is 3 either way.
    if (worst > threshold) ++differing;
  }
  d.differingShare = double(differing) / double(a.words.size());
  return d;
}

}  // namespace rendersupport
