// The window and the replay tool show the same pixels: a shot written by the tool equals the
// frame the window draws for the same script, through the window's own presenter onto an SDL
// software renderer. Golden shots pin the look of the cover, the main screen and the overlay.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "embedded/GuideAssets.h"
#include "fixtures/GoldenImage.h"
#include "replay/Storyboard.h"
#include "runtime/render/PngFile.h"
#include "window/FramePresenter.h"

namespace {

namespace fs = std::filesystem;
using rendersupport::Pixels;

// What the window shows of `stage`: drawn by `renderer` into the presenter's texture, copied
// onto an SDL software renderer's output, read back.
Pixels presented(rt::render::FrameRenderer& renderer, const rt::Stage& stage, int width,
                 int height) {
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(target);
  Pixels shown;
  if (sdlRenderer) {
    {
      window::FramePresenter presenter(sdlRenderer);
      presenter.present(width, height, [&](const rt::render::FrameTarget& pixels) {
        return renderer.render(stage, pixels);
      });
    }
    shown.width = target->w;
    shown.height = target->h;
    shown.words.resize(std::size_t(target->w) * std::size_t(target->h));
    for (int y = 0; y < target->h; ++y) {
      std::memcpy(&shown.words[std::size_t(y) * std::size_t(target->w)],
                  static_cast<const std::uint8_t*>(target->pixels) + std::size_t(y) * target->pitch,
                  std::size_t(target->w) * 4);
    }
    SDL_DestroyRenderer(sdlRenderer);
  }
  SDL_FreeSurface(target);
  return shown;
}

// A frame that cannot be drawn or copied, or has no pixels, is reported and shows nothing; the
// next sound frame is shown in full.
TEST(FramePresenter, ReportsAFrameNotDrawnAndShowsTheNextOne) {
  constexpr int kWidth = 4, kHeight = 3;
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(target, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  auto fill = [](std::uint32_t word, bool drawn) {
    return [word, drawn](const rt::render::FrameTarget& pixels) {
      for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
          std::memcpy(pixels.pixels + y * pixels.stride + x * 4, &word, 4);
        }
      }
      return drawn;
    };
  };
  auto shownAt = [&](int x, int y) {
    std::uint32_t word = 0;
    std::memcpy(&word, static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch + x * 4,
                4);
    return word;
  };
  {
    window::FramePresenter presenter(renderer);
    EXPECT_FALSE(presenter.present(kWidth, kHeight, fill(0xffff0000u, false)));
    EXPECT_NE(shownAt(1, 1), 0xffff0000u);
    EXPECT_FALSE(presenter.present(0, kHeight, fill(0xffff0000u, true)));
    // A frame drawn before, with rows zero bytes apart.
    const std::vector<std::uint32_t> red(kWidth * kHeight, 0xffff0000u);
    rt::render::FrameImage rowless;
    rowless.pixels = reinterpret_cast<const std::uint8_t*>(red.data());
    rowless.width = kWidth;
    rowless.height = kHeight;
    EXPECT_FALSE(presenter.present(rowless));
    EXPECT_NE(shownAt(1, 1), 0xffff0000u);
    EXPECT_TRUE(presenter.present(kWidth, kHeight, fill(0xff0000ffu, true)));
    EXPECT_EQ(shownAt(0, 0), 0xff0000ffu);
    EXPECT_EQ(shownAt(kWidth - 1, kHeight - 1), 0xff0000ffu);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

// The renderer draws into pixels of the caller's with rows of any stride Cairo takes, as into its
// own frame; a stride it cannot take leaves the pixels as they were.
TEST(FrameRenderer, DrawsIntoTheCallersPixelsAtTheirStride) {
  replay::Replayer replayer;
  rendersupport::runScript(replayer, "tap feh1\ntick 10\n");
  const rt::Stage& stage = replayer.guide().stage();
  rt::render::FrameRenderer renderer(guide::pictures());
  const Pixels own = rendersupport::pixelsOf(renderer.render(stage, 1280, 800));
  constexpr int kStride = 1280 * 4 + 64;
  std::vector<std::uint8_t> pixels(std::size_t(kStride) * 800, 0x5a);
  ASSERT_TRUE(renderer.render(stage, {pixels.data(), 1280, 800, kStride}));
  Pixels drawn{1280, 800, std::vector<std::uint32_t>(std::size_t(1280) * 800)};
  for (int y = 0; y < 800; ++y) {
    std::memcpy(&drawn.words[std::size_t(y) * 1280], &pixels[std::size_t(y) * kStride], 1280 * 4);
  }
  EXPECT_EQ(rendersupport::compare(own, drawn, 0).largest, 0);
  EXPECT_EQ(pixels[1280 * 4], 0x5a);  // the rows' padding is not drawn on
  std::vector<std::uint8_t> untouched(std::size_t(kStride) * 800, 0x5a);
  EXPECT_FALSE(renderer.render(stage, {untouched.data(), 1280, 800, 1280 * 4 + 2}));
  EXPECT_EQ(untouched, std::vector<std::uint8_t>(std::size_t(kStride) * 800, 0x5a));
}

// The files of this test process, in a directory of its own that goes when the process ends:
// other builds of the guide on the machine run the same tests at the same time with the same names.
class ScratchDirectory {
 public:
  ScratchDirectory()
      : dir_(fs::path(::testing::TempDir()) / ("pg-window-path-" + std::to_string(getpid()))) {
    fs::create_directories(dir_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  fs::path operator/(const std::string& name) const { return dir_ / name; }

 private:
  fs::path dir_;
};

fs::path scratch(const std::string& name) {
  static const ScratchDirectory directory;
  return directory / name;
}

int runTool(const std::string& args) {
  return std::system(("\"" PG_REPLAY_TOOL "\" " + args + " > /dev/null").c_str());
}

std::string writeScript(const std::string& name, const std::string& text) {
  const fs::path path = scratch(name);
  std::ofstream(path) << text;
  return path.string();
}

struct Screen {
  const char* name;
  const char* script;
};
void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Screen kScreens[] = {
    {"cover", ""},
    {"cover_intro", "tick 30\n"},
    {"main_menu", "tap feh1\ntick 10\n"},
    {"main_menu_entering", "tap feh1\ntick 4\n"},
    {"overlay", "tap feh1\ntick 10\ntap btnexit\n"},
};

class WindowPath : public ::testing::TestWithParam<Screen> {};

TEST_P(WindowPath, ToolShotEqualsTheFrameTheWindowUploads) {
  const Screen& screen = GetParam();
  const std::string shot = scratch(std::string(screen.name) + ".png").string();
  ASSERT_EQ(runTool(writeScript(std::string(screen.name) + ".replay",
                                std::string(screen.script) + "shot " + shot + "\n")),
            0);
  replay::Replayer replayer;
  rendersupport::runScript(replayer, screen.script);
  rt::render::FrameRenderer renderer(guide::pictures());
  const Pixels window = presented(renderer, replayer.guide().stage(), 1280, 800);
  const Pixels tool = rendersupport::readPng(shot);
  ASSERT_EQ(window.width, 1280);
  ASSERT_EQ(tool.width, 1280);
  const auto difference = rendersupport::compare(window, tool, 0);
  EXPECT_EQ(difference.largest, 0) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPath, ::testing::ValuesIn(kScreens),
                         [](const auto& p) { return std::string(p.param.name); });

// The look of three screens at rest, against images checked by eye. PG_UPDATE_GOLDEN=1 writes
// the current renders as the new golden images instead.
class GoldenShot : public ::testing::TestWithParam<Screen> {};

TEST_P(GoldenShot, MatchesTheGoldenImageWithinTolerance) {
  const Screen& screen = GetParam();
  replay::Replayer replayer;
  rendersupport::runScript(replayer, screen.script);
  const rt::render::FrameImage frame = replayer.shot();
  fixtures::expectMatchesGolden(
      frame.surface,
      fs::path(PG_TEST_DATA_DIR) / "golden" / "render" / (std::string(screen.name) + ".png"),
      scratch(std::string(screen.name) + ".png"), {40, 0.002});
}

const Screen kGoldenScreens[] = {
    {"cover", ""},
    {"main_menu_at_rest", "tap feh1\ntick 10\n"},
    {"exit_overlay", "tap feh1\ntick 10\ntap btnexit\n"},
};

INSTANTIATE_TEST_SUITE_P(Screens, GoldenShot, ::testing::ValuesIn(kGoldenScreens),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
