// pg-leak-probe [--leak]: walks every screen of the guide through the replay tool's driver, drawing
// each shot in memory, so that fontconfig, Pango, Cairo and librsvg build every cache the guide
// uses. With --leak it then makes a Cairo surface and a Pango layout of its own and never frees
// them. scripts/leak-check-fires.sh runs both: the leak checker with the project's suppressions
// must pass the walk and report both objects of --leak.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "replay/Replayer.h"

namespace {

// Kept out of line so that each leak's stack names the function that made it.
[[gnu::noinline]] cairo_surface_t* leakASurface() {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
}

[[gnu::noinline]] void leakALayout(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  pango_layout_set_text(layout, "راهنمای زائر", -1);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
}

void walkEveryScreen() {
  std::ifstream in(PG_WALK_SCRIPT);
  std::stringstream text;
  text << in.rdbuf();
  replay::Replayer replayer;
  std::ostringstream state;
  for (const auto& line : replay::parseScript(text.str())) {
    if (std::holds_alternative<replay::ShotCommand>(line.command)) {
      replayer.shot();
    } else if (!std::holds_alternative<replay::StoryboardCommand>(line.command)) {
      replayer.run(line, state);
    }
  }
  std::cout << "pg-leak-probe: walked every screen, " << replayer.stateJson().substr(0, 40) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  walkEveryScreen();
  if (argc == 2 && std::string_view(argv[1]) == "--leak") {
    leakALayout(leakASurface());
    std::cout << "pg-leak-probe: left a surface and a layout unfreed\n";
  }
  return 0;
}
