// The real window on an X server in memory, driven by the events SDL would deliver for a finger,
// the mouse and keys: an edge swipe from a letterbox bar, a screen that follows a dragging finger
// and the keys. ctest runs the program under an X server of its own (scripts/private-xvfb.sh, the
// target's emulator); run alone, outside one, every test fails and says so.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/PrivateXServer.h"
#include "replay/Replayer.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/stage/Stage.h"
#include "window/GuideWindow.h"
#include "window/NoSessionBusLaunch.h"
#include "window/ScaledFrame.h"

namespace {

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::onAPrivateXServer());
    window_ = std::make_unique<window::GuideWindow>();
  }

  rt::Stage& stage() { return window_->session().stage(); }
  int frame() { return stage().root()->currentFrame(); }
  bool overlayShown() {
    const auto* overlay = stage().root()->child<rt::Clip>("zek");
    return overlay && overlay->visible();
  }

  // Runs the loop until nothing is left to handle, as the window does between events.
  void settle() {
    for (int i = 0; i < 5; ++i) window_->step(0);
  }
  // Runs the loop for about `ms` of real time: ticks and slides move on.
  void runFor(int ms) {
    const Uint32 until = SDL_GetTicks() + Uint32(ms);
    while (SDL_TICKS_PASSED(SDL_GetTicks(), until) == SDL_FALSE) window_->step(5);
  }

  void resize(int width, int height) {
    SDL_SetWindowSize(window_->sdlWindow(), width, height);
    runFor(200);
  }

  // A finger event at a drawable pixel of the window, as SDL gives it: a fraction of the window.
  void finger(Uint32 type, rt::Point pixel, SDL_FingerID id = 1) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 7;
    event.tfinger.fingerId = id;
    event.tfinger.x = float(pixel.x / window_->letterbox().windowWidth());
    event.tfinger.y = float(pixel.y / window_->letterbox().windowHeight());
    event.tfinger.pressure = 1;
    SDL_PushEvent(&event);
    settle();
  }
  rt::Point atStage(rt::Point stagePoint) const {
    return window_->letterbox().toWindow(stagePoint);
  }
  void tapStage(rt::Point stagePoint) {
    finger(SDL_FINGERDOWN, atStage(stagePoint));
    finger(SDL_FINGERUP, atStage(stagePoint));
  }
  void tapPath(std::string_view path) {
    const auto centre = replay::centreOfPath(stage(), path);
    ASSERT_TRUE(centre) << path;
    tapStage(*centre);
  }

  void key(SDL_Keycode code, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    settle();
  }

  // Leaves the cover for the first screen of the road, its entrance played.
  void openFirstContentScreen() {
    runFor(100);
    tapPath("feh1");
    runFor(600);
    tapPath("mvifeh_16/button_2");
    runFor(600);
    ASSERT_EQ(frame(), 3);
  }

  // What the window shows now, as 0xRRGGBB words, row by row.
  std::vector<Uint32> shownPixels() {
    const auto& box = window_->letterbox();
    std::vector<Uint32> pixels(std::size_t(box.windowWidth()) * std::size_t(box.windowHeight()));
    // The window draws into its own surface, which holds the frame last shown.
    SDL_Surface* surface = SDL_GetWindowSurface(window_->sdlWindow());
    EXPECT_NE(surface, nullptr) << SDL_GetError();
    if (!surface) return pixels;
    EXPECT_EQ(SDL_ConvertPixels(box.windowWidth(), box.windowHeight(), surface->format->format,
                                surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGB888,
                                pixels.data(), box.windowWidth() * 4),
              0)
        << SDL_GetError();
    for (auto& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
  }

  std::unique_ptr<window::GuideWindow> window_;
};

TEST_F(WindowUnderXvfb, SwipeFromTheLetterboxBarShowsTheNextScreen) {
  resize(1500, 760);
  const rt::render::Letterbox& box = window_->letterbox();
  ASSERT_GT(box.stageArea().x, 100) << "the window has no bar to start a swipe in";
  openFirstContentScreen();
  // From the right-hand bar, ten pixels in from the window's edge, well past a third of the stage.
  const double y = box.windowHeight() / 2.0;
  const double right = box.windowWidth() - 10;
  finger(SDL_FINGERDOWN, {right, y});
  finger(SDL_FINGERMOTION, {right - 40, y});
  finger(SDL_FINGERMOTION, {right - 700, y});
  finger(SDL_FINGERUP, {right - 700, y});
  runFor(600);
  EXPECT_EQ(frame(), 4);
  EXPECT_FALSE(stage().input().follow().active());
  // A press in the left bar level with nothing hits nothing, and the screen stays.
  tapStage(box.toStage({5, y}));
  runFor(100);
  EXPECT_EQ(frame(), 4);
}

TEST_F(WindowUnderXvfb, DraggedScreenIsDrawnWhereTheFingerHoldsIt) {
  openFirstContentScreen();
  const std::vector<Uint32> atRest = shownPixels();
  const rt::render::Letterbox& box = window_->letterbox();
  const double y = 400;
  finger(SDL_FINGERDOWN, atStage({900, y}));
  finger(SDL_FINGERMOTION, atStage({880, y}));
  finger(SDL_FINGERMOTION, atStage({700, y}));
  EXPECT_DOUBLE_EQ(stage().input().follow().offset(), -200);
  EXPECT_EQ(stage().input().follow().neighbourFrame(), 4);
  // A dragged screen is drawn at the display's pace: its frame comes with the next refresh.
  runFor(50);
  const std::vector<Uint32> dragged = shownPixels();
  // The screen itself moves 1 : 1 with the finger: each row of its left part is the row at rest
  // 200 stage units further right.
  const int shift = int(std::lround(200 * box.scale()));
  const int left = int(box.stageArea().x), width = int(box.stageArea().width);
  int differing = 0, compared = 0;
  for (int row = 0; row < box.windowHeight(); row += 7) {
    for (int x = left; x < left + width - shift; x += 3) {
      const std::size_t at = std::size_t(row) * std::size_t(box.windowWidth());
      differing += dragged[at + std::size_t(x)] != atRest[at + std::size_t(x + shift)];
      ++compared;
    }
  }
  EXPECT_LT(differing, compared / 100) << differing << " of " << compared << " pixels moved apart";
  // Beside it, where the screen was, the next screen has come in: it is not the screen at rest.
  int changed = 0, strip = 0;
  for (int row = 0; row < box.windowHeight(); row += 7) {
    for (int x = left + width - shift + 2; x < left + width; x += 3) {
      const std::size_t at = std::size_t(row) * std::size_t(box.windowWidth()) + std::size_t(x);
      changed += dragged[at] != atRest[at];
      ++strip;
    }
  }
  EXPECT_GT(changed, strip / 2);
  // Lifted there, slowly enough to be no fling, the screen springs back and stays.
  runFor(1200);
  finger(SDL_FINGERUP, atStage({700, y}));
  runFor(600);
  EXPECT_EQ(frame(), 3);
  EXPECT_FALSE(stage().input().follow().active());
}

TEST_F(WindowUnderXvfb, KeysMoveThroughTheGuideAndF11TogglesFullScreen) {
  runFor(100);
  key(SDLK_LEFT);
  EXPECT_EQ(frame(), 2);
  runFor(600);
  key(SDLK_PAGEDOWN);
  EXPECT_EQ(frame(), 3);
  key(SDLK_PAGEUP);
  EXPECT_EQ(frame(), 2);
  runFor(600);
  key(SDLK_ESCAPE);
  EXPECT_TRUE(overlayShown());
  key(SDLK_RETURN);
  EXPECT_TRUE(overlayShown());
  key(SDLK_ESCAPE);
  EXPECT_FALSE(overlayShown());
  // Tab and Shift+Tab move the focus, and Return presses the control in focus.
  key(SDLK_TAB);
  key(SDLK_TAB);
  key(SDLK_TAB, KMOD_LSHIFT);
  key(SDLK_TAB, KMOD_LSHIFT);
  EXPECT_EQ(stage().focus(), stage().root()->child("btnexit"));
  key(SDLK_RETURN);
  EXPECT_TRUE(overlayShown());
  key(SDLK_ESCAPE);
  EXPECT_FALSE(overlayShown());
  EXPECT_FALSE(window_->fullscreen());
  key(SDLK_F11);
  runFor(200);
  EXPECT_TRUE(window_->fullscreen());
  key(SDLK_F11);
  runFor(200);
  EXPECT_FALSE(window_->fullscreen());
}

TEST_F(WindowUnderXvfb, PointerHidesWhileTouchIsUsedAndShowsWhenTheMouseMoves) {
  // The pointer entering the new window under it counts as a move; it is over before the touch.
  runFor(200);
  EXPECT_TRUE(window_->pointerShown());
  tapStage({640, 700});
  EXPECT_FALSE(window_->pointerShown());
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 300;
  motion.motion.y = 300;
  SDL_PushEvent(&motion);
  settle();
  EXPECT_TRUE(window_->pointerShown());
}

// Opening the window where no session bus runs starts no process: left alone, D-Bus would try
// to launch a bus for the display and wait for it, and leave a daemon running where it can.
TEST(WindowWithoutSessionBus, OpensWithoutStartingAProcess) {
  ASSERT_NE(std::getenv("PG_PRIVATE_XVFB"), nullptr) << "no X server of the test's own";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static volatile sig_atomic_t started = 0;
    signal(SIGCHLD, [](int) { started = 1; });
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", "/nonexistent/runtime", 1);
    try {
      const window::GuideWindow window;
    } catch (...) {
      _exit(3);
    }
    if (started) _exit(4);
    _exit(std::getenv("DBUS_SESSION_BUS_ADDRESS") ? 5 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "3: no window; 4: a process was started; 5: the environment was left changed";
}

TEST(WindowWithoutSessionBus, LooksForTheUserBusOnlyWhereNoAddressIsGiven) {
  const struct {
    const char* runtimeDirectory;
    const char* address;
  } cases[] = {
      {"/run/user/1000", "unix:path=/run/user/1000/bus"},
      {"/tmp/a b,c;d=e%", "unix:path=/tmp/a%20b%2cc%3bd%3de%25/bus"},
      {"/tmp/\xd8\xb2", "unix:path=/tmp/%d8%b2/bus"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(window::NoSessionBusLaunch::userBusAddress(c.runtimeDirectory), c.address);
  }
  setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
  for (const char* given : {"unix:path=/tmp/desktop-bus", ""}) {
    setenv("DBUS_SESSION_BUS_ADDRESS", given, 1);
    {
      const window::NoSessionBusLaunch noLaunch;
      EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"),
                   *given ? given : "unix:path=/run/user/1000/bus");
    }
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), given);
  }
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// Where SDL finds no window system, the window gives up with NoDisplay while the guide is being
// built beside it, and does not wait for a window that never opens.
TEST(WindowWithoutDisplay, GivesUpWithNoDisplay) {
  const char* given = std::getenv("SDL_VIDEODRIVER");
  const std::string before = given ? given : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  EXPECT_THROW(window::GuideWindow(), window::NoDisplay);
  if (given) {
    setenv("SDL_VIDEODRIVER", before.c_str(), 1);
  } else {
    unsetenv("SDL_VIDEODRIVER");
  }
}

// The first frame scaled to a window of another shape: letterboxed on black, and smooth up to
// the stage's edges, which keep their colour rather than fading into the bars.
TEST(ScaledFirstFrame, FillsTheLetterboxUpToItsEdges) {
  const rt::render::Surface stage(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 20));
  cairo_t* cr = cairo_create(stage.get());
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 0, 0, 20, 20);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_rectangle(cr, 20, 0, 20, 20);
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(stage.get());
  const rt::render::FrameImage frame{cairo_image_surface_get_data(stage.get()), 40, 20,
                                     cairo_image_surface_get_stride(stage.get()), stage.get()};
  const window::ScaledFrame scaled(frame, 80, 80);
  const rt::render::FrameImage image = scaled.image();
  ASSERT_EQ(image.width, 80);
  ASSERT_EQ(image.height, 80);
  const auto pixel = [&](int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(image.pixels + y * image.stride)[x];
  };
  for (const int y : {0, 19, 60, 79}) {
    EXPECT_EQ(pixel(0, y), 0xFF000000u) << "bar row " << y;
    EXPECT_EQ(pixel(79, y), 0xFF000000u) << "bar row " << y;
  }
  for (const int y : {20, 40, 59}) {
    EXPECT_EQ(pixel(0, y), 0xFFFF0000u) << "stage row " << y;
    EXPECT_EQ(pixel(79, y), 0xFF0000FFu) << "stage row " << y;
  }
}

}  // namespace
