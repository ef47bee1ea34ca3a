// Two guides in one process share nothing but the font list: each, driven its own way and with a
// third guide (the storyboard's) built and gone in between, ends in the state, the JSON and the
// pixels that it reaches alone, in a process of its own.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fixtures/GoldenImage.h"
#include "guide/Guide.h"
#include "replay/Replayer.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/TextState.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kAboutAndContact = {
    "tap feh1",
    "tick 10",
    "tap mvifeh_16/button_1",
    "tick 20",
    "tap zekfgh_310/button_5",
    "tap mvidar_305/textField_4",
    "tick 5",
};
const std::vector<std::string> kRoadAndSwipes = {
    "tick 30", "tap feh1", "tick 10", "tap mvifeh_16/button_2", "tick 40", "swipe -1", "tick 20",
};

// Files of this process alone: other test runs may share the temporary folder.
fs::path temp(const std::string& name) {
  static const fs::path folder = [] {
    fs::path made = fs::path(::testing::TempDir()) / ("two-guides-" + std::to_string(getpid()));
    fs::create_directories(made);
    return made;
  }();
  return folder / name;
}

void run(replay::Replayer& replayer, const std::string& text, std::ostream& out) {
  if (auto command = replay::parseLine(text, 1)) replayer.run({1, std::move(*command)}, out);
}

// The state line and the shot of `script` run by the replay tool alone.
std::pair<std::string, fs::path> alone(const std::string& name,
                                       const std::vector<std::string>& script) {
  const fs::path file = temp(name + ".replay");
  const fs::path shot = temp(name + "-alone.png");
  const fs::path out = temp(name + ".out");
  {
    std::ofstream text(file);
    for (const auto& line : script) text << line << "\n";
    text << "state\nshot " << shot.string() << "\n";
  }
  const std::string command =
      "\"" PG_REPLAY_TOOL "\" \"" + file.string() + "\" > \"" + out.string() + "\"";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(out);
  std::string state;
  std::getline(in, state);
  return {state, shot};
}

// Whether two PNG files hold the same pixels.
bool samePixels(const fs::path& a, const fs::path& b) {
  cairo_surface_t* first = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* second = cairo_image_surface_create_from_png(b.c_str());
  const bool same =
      cairo_surface_status(first) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_status(second) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(first) == cairo_image_surface_get_width(second) &&
      cairo_image_surface_get_height(first) == cairo_image_surface_get_height(second) &&
      fixtures::differingShare(first, second, 0) == 0;
  cairo_surface_destroy(first);
  cairo_surface_destroy(second);
  return same;
}

TEST(TwoGuides, EachEndsAsItWouldAlone) {
  replay::Replayer about;
  replay::Replayer road;
  std::ostringstream ignored;
  for (std::size_t i = 0; i < std::max(kAboutAndContact.size(), kRoadAndSwipes.size()); ++i) {
    if (i < kAboutAndContact.size()) run(about, kAboutAndContact[i], ignored);
    if (i < kRoadAndSwipes.size()) run(road, kRoadAndSwipes[i], ignored);
    if (i == 2) run(road, "storyboard " + temp("two-guides-storyboard.png").string(), ignored);
  }
  struct Driven {
    const char* name;
    replay::Replayer& replayer;
    const std::vector<std::string>& script;
  };
  for (const Driven& driven :
       {Driven{"about", about, kAboutAndContact}, Driven{"road", road, kRoadAndSwipes}}) {
    const fs::path shot = temp(std::string(driven.name) + "-together.png");
    run(driven.replayer, "shot " + shot.string(), ignored);
    const auto [state, aloneShot] = alone(driven.name, driven.script);
    EXPECT_EQ(driven.replayer.stateJson(), state) << driven.name;
    EXPECT_TRUE(samePixels(shot, aloneShot)) << driven.name;
  }
  // Driven apart, the two really are in different states.
  EXPECT_NE(about.stateJson(), road.stateJson());
}

void show(int screen, guide::Guide& guide) {
  guide.stage().root()->goToFrameAndHold(screen);
  for (int tick = 0; tick < 30; ++tick) guide.stage().tick();
}

// Deferred font checks are left out of the traces below: whether the first text of a guide
// finds the fonts registered depends on the process, not on the guide.
TEST(TwoGuides, EachSeesOnlyItsOwnTextCalls) {
  auto recorder = [](std::vector<std::string>& calls) {
    return rt::text::TextCallTrace([&calls](const std::string& call) {
      if (call.find("(deferred)") == std::string::npos) calls.push_back(call);
    });
  };
  std::vector<std::string> aboutCalls, roadCalls, aloneCalls;
  auto aboutTrace = recorder(aboutCalls), roadTrace = recorder(roadCalls),
       aloneTrace = recorder(aloneCalls);
  rt::RecordingSystem system;
  {
    guide::Guide about(system, guide::builtLayout(), &aboutTrace);
    guide::Guide road(system, guide::builtLayout(), &roadTrace);
    show(130, about);
    show(3, road);
  }
  guide::Guide alone(system, guide::builtLayout(), &aloneTrace);
  show(130, alone);
  EXPECT_EQ(aboutCalls, aloneCalls);
  auto fieldCalls = [](const std::vector<std::string>& calls) {
    return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
      return call.starts_with("FieldTextService");
    });
  };
  EXPECT_GT(fieldCalls(aboutCalls), 0);  // the about screen's named fields
  EXPECT_EQ(fieldCalls(roadCalls), 0);
}

}  // namespace
