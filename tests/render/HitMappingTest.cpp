// Taps in the window reach what is drawn under them: at several window sizes and aspect ratios,
// a tap on a pixel where a control is drawn reaches that control, by mouse and by touch, and a
// tap in a letterbox bar reaches nothing.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "embedded/GuideAssets.h"
#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/stage/PointerInput.h"
#include "window/WindowInput.h"

namespace {

using rendersupport::Pixels;

// SDL_Event is a union, so just the member that belongs to the type is filled. Any type other than
// motion is taken for a button event. The position is in window points, which differ from pixels
// in a high-density window.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint32 ms, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
    event.motion.timestamp = ms;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
    event.button.timestamp = ms;
  }
  return event;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels. The finger id
// is fixed, so that down, motion and up belong to one finger; the default touch id stands for a
// real device, unlike SDL_MOUSE_TOUCHID.
SDL_Event fingerEvent(Uint32 type, float x, float y, Uint32 ms, SDL_TouchID touch = 7) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.x = x;
  event.tfinger.y = y;
  event.tfinger.touchId = touch;
  event.tfinger.fingerId = 3;
  event.tfinger.timestamp = ms;
  return event;
}

// Taps window pixel (x, y) of a window of letterbox.windowWidth() pixels, `pixelsPerPoint` of them
// to a window point, by mouse or by a finger.
void tap(window::WindowInput& input, const rt::render::Letterbox& letterbox, int x, int y,
         bool byTouch, int pixelsPerPoint = 1) {
  if (byTouch) {
    // Half a pixel is added to aim at the pixel's centre: pixel 40 of 1920 becomes 40.5 / 1920.
    // Aimed at its left edge, float rounding could land the tap on pixel 39.
    const float fx = float((x + 0.5) / letterbox.windowWidth());
    const float fy = float((y + 0.5) / letterbox.windowHeight());
    input.handle(fingerEvent(SDL_FINGERDOWN, fx, fy, 1000));
    input.handle(fingerEvent(SDL_FINGERUP, fx, fy, 1080));
  } else {
    // Whole-number division turns the pixel into the point that holds it: at 2 pixels per point,
    // pixel 200 becomes point 100.
    input.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, x / pixelsPerPoint, y / pixelsPerPoint, 1000));
    input.handle(mouseEvent(SDL_MOUSEBUTTONUP, x / pixelsPerPoint, y / pixelsPerPoint, 1080));
  }
}

struct Control {
  const char* name;
  const char* script;  // shows the screen with the control armed
  const char* path;
  // Must be false once the script has run and true after the tap; the test asserts both.
  std::function<bool(rt::Stage&)> reached;
};
// Without this gtest would print the struct as raw bytes. It is found through the argument's
// namespace, so it has to stay beside the type.
void PrintTo(const Control& control, std::ostream* out) { *out << control.name; }

const Control kControls[] = {
    {"cover_button", "", "feh1", [](rt::Stage& s) { return s.root()->currentFrame() == 2; }},
    {"menu_button", "tap feh1\ntick 10\n", "mvifeh_16/button_tal",
     [](rt::Stage& s) { return s.root()->currentLabel() == "tal"; }},
    {"exit_button", "tap feh1\ntick 10\n", "btnexit",
     [](rt::Stage& s) { return s.root()->child("zek")->visible(); }},
    {"overlay_cancel", "tap feh1\ntick 10\ntap btnexit\n", "zek/btn2n",
     [](rt::Stage& s) { return !s.root()->child("zek")->visible(); }},
};

struct Size {
  int width, height;
};
void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

// The stage's ratio is 1.6. 1280 × 800 and 640 × 400 match it and have no bars; 1920 × 1080, 1366
// × 768 and 3000 × 1000 are wider, with bars left and right; 800 × 600 and 1024 × 1366 are
// narrower, with bars above and below.
const Size kSizes[] = {{1280, 800},  {1920, 1080}, {800, 600}, {1024, 1366},
                       {3000, 1000}, {640, 400},   {1366, 768}};

// Pixels where the control is drawn, well inside its drawing: the frame differs there from the
// frame without it, and so it does two pixels away in every direction.
std::vector<std::pair<int, int>> drawnPixels(replay::Replayer& replayer, const Control& control,
                                             Size size) {
  rt::Stage& stage = replayer.guide().stage();
  rt::render::FrameRenderer renderer(guide::pictures());
  const Pixels with = rendersupport::pixelsOf(renderer.render(stage, size.width, size.height));
  rt::DisplayObject* object = rt::findByPath(*stage.root(), control.path);
  // An unknown path gives an empty list, which fails the caller's check for three pixels.
  if (!object) return {};
  object->hide();
  const Pixels without = rendersupport::pixelsOf(renderer.render(stage, size.width, size.height));
  object->show();
  auto drawn = [&](int x, int y) {
    // The bounds come first, because the search below also asks for pixels up to two outside the
    // image.
    return x >= 0 && y >= 0 && x < with.width && y < with.height &&
           with.at(x, y) != without.at(x, y);
  };
  std::vector<std::pair<int, int>> inside;
  for (int y = 0; y < with.height; ++y) {
    for (int x = 0; x < with.width; ++x) {
      if (drawn(x, y) && drawn(x - 2, y) && drawn(x + 2, y) && drawn(x, y - 2) && drawn(x, y + 2)) {
        inside.emplace_back(x, y);
      }
    }
  }
  // The scan goes row by row, so these are a pixel of the topmost row, one from the middle and one
  // of the lowest: of 9 pixels, numbers 0, 4 and 8. A shorter list goes back as it is and fails
  // the caller's assertion.
  if (inside.size() < 3) return inside;
  return {inside.front(), inside[inside.size() / 2], inside.back()};
}

class HitMapping : public ::testing::TestWithParam<std::tuple<Control, Size>> {};

TEST_P(HitMapping, ATapWhereTheControlIsDrawnReachesIt) {
  const auto& [control, size] = GetParam();
  std::vector<std::pair<int, int>> pixels;
  {
    replay::Replayer replayer;
    rendersupport::runScript(replayer, control.script);
    pixels = drawnPixels(replayer, control, size);
  }
  ASSERT_EQ(pixels.size(), 3u) << "the control is not drawn";
  const auto letterbox = rt::render::Letterbox::fit(1280, 800, size.width, size.height);
  for (const auto& [x, y] : pixels) {
    for (const bool byTouch : {false, true}) {
      // A tap changes the guide's state, so each combination of pixel and pointer starts from a
      // new guide: 3 pixels by 2 pointers make 6 per case.
      replay::Replayer replayer;
      rendersupport::runScript(replayer, control.script);
      rt::Stage& stage = replayer.guide().stage();
      ASSERT_FALSE(control.reached(stage));
      window::WindowInput input(stage.input());
      input.setGeometry(letterbox, 1);
      tap(input, letterbox, x, y, byTouch);
      EXPECT_TRUE(control.reached(stage))
          << control.name << " at pixel " << x << "," << y << (byTouch ? " by touch" : "");
    }
  }
}

// 4 controls by 7 sizes make 28 cases, with names such as cover_button_1280x800. gtest accepts
// just letters, digits and underscores here.
INSTANTIATE_TEST_SUITE_P(Windows, HitMapping,
                         ::testing::Combine(::testing::ValuesIn(kControls),
                                            ::testing::ValuesIn(kSizes)),
                         [](const auto& p) {
                           const Size& s = std::get<1>(p.param);
                           return std::string(std::get<0>(p.param).name) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

// A clip that takes clicks and reaches far beyond the stage on every side.
constexpr const char* kWideLayout = R"(
stage 1280 800 24
root Root
clip Root 1
  place 1 wide Wide -400 -300
end
clip Wide 1
  picture 1 wide.svg 0 0 2080 1400
end
)";

class WindowInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The addresses tell the two subscriptions apart and the values are not read. Static storage
    // keeps the addresses valid for longer than the stage.
    static int tags[2];
    t_.stage->root()->child("wide")->events().subscribe(
        rt::EventType::Click, {{nullptr, &tags[0]}, [this](const rt::Event&) { ++clicks_; }});
    t_.stage->events().subscribe(
        rt::EventType::Swipe,
        {{nullptr, &tags[1]}, [this](const rt::Event& e) { swipes_.push_back(e.offsetX); }});
  }
  void useWindow(int width, int height, int pixelsPerPoint = 1) {
    // Kept in the fixture so that tap() computes finger positions from the same window that input_
    // maps back.
    letterbox_ = rt::render::Letterbox::fit(1280, 800, width, height);
    input_.setGeometry(letterbox_, pixelsPerPoint);
  }

  rendersupport::TestStage t_{kWideLayout};
  // Built from the stage's input, so it has to be declared after t_.
  window::WindowInput input_{t_.stage->input()};
  rt::render::Letterbox letterbox_;
  int clicks_ = 0;
  std::vector<int> swipes_;
};

TEST_F(WindowInputTest, TapsInTheBarsReachNothing) {
  struct Bar {
    Size window;
    int x, y;
  };
  // At 1920 × 1080 the scale is 1.35 and the stage 1728 pixels wide, which leaves bars of 96.
  // Pixel 40 would map to stage x -41, where the wide clip still reaches, so a count of 0 shows
  // that the bar itself takes no taps.
  for (const Bar& bar :
       {Bar{{1920, 1080}, 40, 540}, Bar{{1920, 1080}, 1900, 10}, Bar{{800, 600}, 400, 20},
        Bar{{800, 600}, 400, 590}, Bar{{1024, 1366}, 500, 1300}}) {
    useWindow(bar.window.width, bar.window.height);
    for (const bool byTouch : {false, true}) {
      tap(input_, letterbox_, bar.x, bar.y, byTouch);
      EXPECT_EQ(clicks_, 0) << bar.window.width << "x" << bar.window.height << " at " << bar.x
                            << "," << bar.y << (byTouch ? " by touch" : "");
    }
  }
  // The window is still the last one, 1024 × 1366, and this is its centre. The click proves that
  // the zeros above do not come from a clip that cannot be clicked.
  tap(input_, letterbox_, 512, 683, false);
  EXPECT_EQ(clicks_, 1);  // the same clip, on the stage
}

TEST_F(WindowInputTest, APressThatBeganInABarIsNotFollowedOntoTheStage) {
  useWindow(1920, 1080);
  // Pixel 40 lies in the left bar, 96 pixels wide; the release at 960, 540 is in the middle of the
  // stage, over the clip.
  input_.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, 40, 540, 1000));
  input_.handle(mouseEvent(SDL_MOUSEMOTION, 960, 540, 1040));
  input_.handle(mouseEvent(SDL_MOUSEBUTTONUP, 960, 540, 1080));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(WindowInputTest, ADragFromTheStageIsFollowedIntoTheBarAndSwipes) {
  // The swipe expected below is recognised in gesture mode.
  t_.stage->setInputMode(rt::InputMode::Gesture);
  useWindow(1920, 1080);
  input_.handle(fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 1000));
  input_.handle(fingerEvent(SDL_FINGERMOTION, 0.3f, 0.5f, 1060));
  // 0.01 of 1920 is about pixel 19. The release still has to arrive, or the drag that began on the
  // stage would have no end and no swipe.
  input_.handle(fingerEvent(SDL_FINGERUP, 0.01f, 0.5f, 1120));  // in the left bar
  EXPECT_EQ(swipes_, std::vector<int>{-1});
  EXPECT_EQ(clicks_, 0);
}

TEST_F(WindowInputTest, EventsSdlMakesUpFromTheOtherPointerAreLeftOut) {
  useWindow(1280, 800);
  // SDL can report one touch as a mouse event too, and one mouse press as a touch, marking the
  // copies with these ids. Handling them would count a single press twice.
  input_.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, 640, 400, 1000, SDL_TOUCH_MOUSEID));
  input_.handle(mouseEvent(SDL_MOUSEBUTTONUP, 640, 400, 1080, SDL_TOUCH_MOUSEID));
  input_.handle(fingerEvent(SDL_FINGERDOWN, 0.5f, 0.5f, 1000, SDL_MOUSE_TOUCHID));
  input_.handle(fingerEvent(SDL_FINGERUP, 0.5f, 0.5f, 1080, SDL_MOUSE_TOUCHID));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(WindowInputTest, MousePointsOfAHighDensityWindowAreScaledToItsPixels) {
  // 2560 × 1600 pixels in a window of 1280 × 800 points: the stage fills it at scale 2.
  useWindow(2560, 1600, 2);
  // The window's last point becomes pixel 2558, 1598 and, at scale 2, stage position 1279, 799,
  // just inside the 1280 × 800 stage.
  input_.handle(mouseEvent(SDL_MOUSEBUTTONDOWN, 1279, 799, 1000));
  input_.handle(mouseEvent(SDL_MOUSEBUTTONUP, 1279, 799, 1080));
  EXPECT_EQ(clicks_, 1);
  useWindow(2560, 1400, 2);  // bars left and right: 160 pixels, 80 points each
  tap(input_, letterbox_, 100, 700, false, 2);
  EXPECT_EQ(clicks_, 1);
  // tap() sends point 100, which is pixel 200 and past the bar of 160. Taken for a pixel without
  // scaling, 100 would still lie in the bar and the count would stay at 1.
  tap(input_, letterbox_, 200, 700, false, 2);
  EXPECT_EQ(clicks_, 2);
}

}  // namespace
