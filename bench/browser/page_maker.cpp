// Writes the guide's screens at rest as static web pages, for the browser comparison of
// bench/run-benchmarks.sh: one page per screen, drawn from the same layout data, pictures, texts
// and fonts as the guide (each picture an <img> where the guide draws it, each text block its
// paragraphs and spans with their fonts, sizes and colours). The Left key leads to the next page,
// as it leads to the next screen in the guide.
//
//   pg-page-maker OUTPUT_DIR     (the pages refer to pictures/ and fonts/ beside them)
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "guide/Guide.h"
#include "replay/ReplayScript.h"
#include "replay/Replayer.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/XmlText.h"
#include "runtime/render/Compositor.h"
#include "runtime/text/TextService.h"
#include "text/EmbeddedFonts.h"

namespace {

std::string px(double value) {
  std::ostringstream out;
  out << std::round(value * 100) / 100 << "px";
  return out.str();
}

// A text block's paragraphs and spans as HTML, scaled by `scale`.
std::string blockHtml(const pugi::xml_node& richText, double scale) {
  std::string html;
  for (const auto& p : richText.child("TextFlow").children("p")) {
    const std::string align = p.attribute("textAlign").as_string("start");
    html += "<p style=\"margin:0;text-align:" + rt::markup::xmlEscaped(align) + "\">";
    for (const auto& span : p.children("span")) {
      html += "<span style=\"font-family:'" +
              rt::markup::xmlEscaped(span.attribute("fontFamily").as_string()) +
              "';font-size:" + px(span.attribute("fontSize").as_double(12) * scale) +
              ";color:" + rt::markup::xmlEscaped(span.attribute("color").as_string("#000000")) +
              "\">" + rt::markup::xmlEscaped(span.text().as_string()) + "</span>";
    }
    html += "</p>";
  }
  return html;
}

class PageCanvas : public rt::render::Canvas {
 public:
  void drawPicture(std::string_view asset, const rt::Rect& r, double alpha) override {
    body << "<img src=\"pictures/" << rt::markup::xmlEscaped(asset) << "\" style=\"" << place(r)
         << ";opacity:" << alpha << "\">\n";
  }
  void drawText(const rt::text::BlockRegistration& block, const rt::Transform& t) override {
    if (!block.markup) return;
    const pugi::xml_node root = block.markup->root();
    const double pad = root.attribute("paddingTop").as_double(0) * t.scale;
    const rt::Rect box{t.x, t.y, block.box.width * t.scale, block.box.height * t.scale};
    body << "<div style=\"" << place(box) << ";opacity:" << t.alpha << ";padding:" << px(pad)
         << ";box-sizing:border-box;direction:rtl\">" << blockHtml(root, t.scale) << "</div>\n";
  }
  void fillRect(const rt::Rect& r, std::uint32_t rgb, double alpha) override {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%06x", rgb & 0xffffff);
    body << "<div style=\"" << place(r) << ";background:" << colour << ";opacity:" << alpha
         << "\"></div>\n";
  }

  std::ostringstream body;

 private:
  static std::string place(const rt::Rect& r) {
    return "left:" + px(r.x) + ";top:" + px(r.y) + ";width:" + px(r.width) +
           ";height:" + px(r.height);
  }
};

void writePage(const std::filesystem::path& file, const rt::Stage& stage, const std::string& next) {
  PageCanvas canvas;
  rt::render::compose(stage, canvas);
  std::ofstream out(file);
  out << "<!DOCTYPE html>\n<html lang=\"fa\"><head><meta charset=\"utf-8\"><title>راهنمای زائر"
         "</title>\n<style>\n";
  for (const auto& font : guide::embeddedFonts()) {
    out << "@font-face{font-family:'" << font.family << "';src:url('fonts/"
        << std::filesystem::path(font.assetPath).filename().string() << "')}\n";
  }
  out << "html,body{margin:0;background:#000;overflow:hidden}\n"
         "#stage{position:relative;width:"
      << stage.layout().width << "px;height:" << stage.layout().height
      << "px;overflow:hidden}\n#stage>*{position:absolute}\n</style>\n"
         "<script>addEventListener('keydown',e=>{if(e.key==='ArrowLeft')location='"
      << next << "'})</script>\n</head><body><div id=\"stage\">\n"
      << canvas.body.str() << "</div></body></html>\n";
}

void run(replay::Replayer& replayer, const std::string& script) {
  for (const auto& line : replay::parseScript(script)) {
    std::ostringstream ignored;
    replayer.run(line, ignored);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pg-page-maker OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  replay::Replayer replayer;
  rt::Stage& stage = replayer.guide().stage();
  // The cover as it first shows, the main screen, then every screen of the sections in reading
  // order.
  writePage(dir / "screen-0.html", stage, "screen-1.html");
  run(replayer, "tap feh1\ntick 12");
  int page = 1;
  for (; page <= 126; ++page) {
    writePage(dir / ("screen-" + std::to_string(page) + ".html"), stage,
              "screen-" + std::to_string(page + 1) + ".html");
    run(replayer, "swipe -1\ntick 40");
  }
  writePage(dir / ("screen-" + std::to_string(page) + ".html"), stage, "screen-0.html");
  return 0;
}
