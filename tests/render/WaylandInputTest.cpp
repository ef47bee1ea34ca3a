// What the guide's own Wayland window makes of a seat's pointer, touch and keys: the SDL events
// its loop reads, and what they reach on the stage once the window's input has them.
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <vector>

#include "RenderTestSupport.h"
#include "runtime/clip/Clip.h"
#include "runtime/stage/PointerInput.h"
#include "window/WindowInput.h"
#include "window/WindowKeys.h"
#include "window/wayland/WaylandInput.h"

namespace {

using window::wayland::WaylandInput;

// A clip that takes clicks, 200 × 100 stage units in the middle of the stage.
constexpr const char* kButtonLayout = R"(
stage 1280 800 24
root Root
clip Root 1
  place 1 button Button 540 350
end
clip Button 1
  picture 1 button.svg 0 0 200 100
end
)";

// A keymap of the kind a virtual keyboard hands out, as the compositor passes it on: its keys'
// codes are the keyboard's own, not the kernel's (code 1 is Escape's, 15 Tab's, 28 Return's),
// and the key where L stands on a kernel keyboard gives a Persian letter.
constexpr const char* kOwnCodesKeymap = R"(xkb_keymap {
  xkb_keycodes "own" {
    minimum = 8; maximum = 255;
    <K1> = 9; <K2> = 10; <K3> = 11; <K4> = 12; <K5> = 13; <K15> = 23; <K28> = 36; <AC09> = 46;
  };
  xkb_types "own" {
    type "ONE_LEVEL" { modifiers = none; level_name[Level1] = "Any"; };
    type "TWO_LEVEL" {
      modifiers = Shift; map[Shift] = Level2;
      level_name[Level1] = "Base"; level_name[Level2] = "Shift";
    };
  };
  xkb_compatibility "own" { };
  xkb_symbols "own" {
    key <K1> { [ Right ] };
    key <K2> { [ Tab, ISO_Left_Tab ] };
    key <K3> { [ r, R ] };
    key <K4> { [ Home ] };
    key <K5> { [ Escape ] };
    key <K15> { [ a, A ] };
    key <K28> { [ Left ] };
    key <AC09> { [ Arabic_meem ] };
  };
};
)";

class WaylandInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int tag;
    t_.stage->root()->child("button")->events().subscribe(
        rt::EventType::Click, {{nullptr, &tag}, [this](const rt::Event&) { ++clicks_; }});
  }

  // A window of `width` × `height` pixels: the stage is letterboxed in it.
  void useWindow(int width, int height) {
    wayland_.setSize({width, height});
    input_.setGeometry(rt::render::Letterbox::fit(1280, 800, width, height), 1);
  }

  // Hands what the Wayland input made so far to the window's input, 40 ms apart, as the loop does.
  void deliver() {
    for (SDL_Event event : events_) {
      event.common.timestamp = ms_ += 40;
      input_.handle(event);
    }
    events_.clear();
  }

  std::vector<SDL_Event> events_;
  WaylandInput wayland_{[this](const SDL_Event& event) { events_.push_back(event); }};
  rendersupport::TestStage t_{kButtonLayout};
  window::WindowInput input_{t_.stage->input()};
  Uint32 ms_ = 1000;
  int clicks_ = 0;
};

TEST_F(WaylandInputTest, TapsReachWhatIsDrawnThroughTheLetterbox) {
  // Surface positions of the button's middle (stage 640, 400) and of a point beside it.
  struct Window {
    int width, height;
    double onX, onY, offX, offY;
  };
  for (const Window& w :
       {Window{1280, 800, 640, 400, 500, 400}, Window{1920, 1080, 960, 540, 96 + 530 * 1.35, 540},
        Window{800, 1000, 400, 500, 400, 500 - 60 * 0.625}}) {
    useWindow(w.width, w.height);
    clicks_ = 0;
    wayland_.touchDown(5, w.onX, w.onY);
    wayland_.touchUp(5);
    deliver();
    EXPECT_EQ(clicks_, 1) << w.width << "x" << w.height << " finger";
    wayland_.pointerEntered(w.onX, w.onY);
    wayland_.pointerButton(BTN_LEFT, true);
    wayland_.pointerButton(BTN_LEFT, false);
    deliver();
    EXPECT_EQ(clicks_, 2) << w.width << "x" << w.height << " mouse";
    wayland_.touchDown(5, w.offX, w.offY);
    wayland_.touchUp(5);
    wayland_.pointerMoved(w.offX, w.offY);
    wayland_.pointerButton(BTN_LEFT, true);
    wayland_.pointerButton(BTN_LEFT, false);
    deliver();
    EXPECT_EQ(clicks_, 2) << w.width << "x" << w.height << " beside the button";
  }
}

TEST_F(WaylandInputTest, FingersKeepTheirIdsAndLiftWhereTheyLastWere) {
  useWindow(1920, 1080);
  wayland_.touchDown(0, 480, 270);
  wayland_.touchDown(1, 960, 540);
  wayland_.touchMoved(1, 1440, 810);
  wayland_.touchMoved(7, 10, 10);  // a finger never put down
  wayland_.touchUp(1);
  wayland_.touchUp(7);
  wayland_.touchCancelled();
  wayland_.touchUp(0);  // forgotten with the cancel
  struct Expected {
    Uint32 type;
    SDL_FingerID finger;
    float x, y;
  };
  const std::vector<Expected> expected = {{SDL_FINGERDOWN, 0, 0.25f, 0.25f},
                                          {SDL_FINGERDOWN, 1, 0.5f, 0.5f},
                                          {SDL_FINGERMOTION, 1, 0.75f, 0.75f},
                                          {SDL_FINGERUP, 1, 0.75f, 0.75f}};
  ASSERT_EQ(events_.size(), expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SDL_TouchFingerEvent& finger = events_[i].tfinger;
    EXPECT_EQ(finger.type, expected[i].type) << i;
    EXPECT_EQ(finger.fingerId, expected[i].finger) << i;
    EXPECT_NE(finger.touchId, SDL_MOUSE_TOUCHID) << i;
    EXPECT_FLOAT_EQ(finger.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(finger.y, expected[i].y) << i;
  }
  EXPECT_EQ(events_.back().type, Uint32(SDL_WINDOWEVENT));
  EXPECT_EQ(events_.back().window.event, SDL_WINDOWEVENT_FOCUS_LOST);
}

TEST_F(WaylandInputTest, ThePointerPressesWithItsLeftButtonAndIsFollowedBeyondTheWindow) {
  useWindow(1280, 800);
  wayland_.pointerEntered(100.75, 200.25);
  wayland_.pointerButton(BTN_RIGHT, true);
  wayland_.pointerButton(BTN_LEFT, true);
  wayland_.pointerMoved(-3.5, 10);
  wayland_.pointerButton(BTN_LEFT, false);
  wayland_.pointerLeft();
  ASSERT_EQ(events_.size(), 5u);
  EXPECT_EQ(events_[0].type, Uint32(SDL_MOUSEMOTION));
  EXPECT_EQ(events_[0].motion.x, 100);
  EXPECT_EQ(events_[0].motion.y, 200);
  EXPECT_EQ(events_[1].type, Uint32(SDL_MOUSEBUTTONDOWN));
  EXPECT_EQ(events_[1].button.button, SDL_BUTTON_LEFT);
  EXPECT_EQ(events_[1].button.state, SDL_PRESSED);
  EXPECT_EQ(events_[1].button.x, 100);
  EXPECT_EQ(events_[2].motion.x, -4);
  EXPECT_EQ(events_[3].type, Uint32(SDL_MOUSEBUTTONUP));
  EXPECT_EQ(events_[3].button.state, SDL_RELEASED);
  EXPECT_EQ(events_[3].button.x, -4);
  EXPECT_EQ(events_[3].button.y, 10);
  EXPECT_EQ(events_[4].window.event, SDL_WINDOWEVENT_LEAVE);
  for (const SDL_Event& event : events_) EXPECT_NE(event.motion.which, SDL_TOUCH_MOUSEID);
}

// The guide's keys pressed through `wayland`, with Shift held as `shift` says; a key not given
// is left out.
std::vector<session::Key> keysOf(WaylandInput& wayland, std::vector<SDL_Event>& events,
                                 std::initializer_list<std::pair<unsigned, bool>> presses) {
  std::vector<session::Key> keys;
  for (const auto& [code, shift] : presses) {
    wayland.modifiers(shift ? 1 : 0);
    wayland.key(code, true);
    wayland.key(code, false);
  }
  for (const SDL_Event& event : events) {
    if (event.type != SDL_KEYDOWN) continue;
    if (const auto key = window::keyOf(event.key.keysym)) keys.push_back(*key);
  }
  events.clear();
  return keys;
}

TEST_F(WaylandInputTest, KeysAreReadByTheKernelCodeWithoutAKeymap) {
  using session::Key;
  EXPECT_EQ(keysOf(wayland_, events_,
                   {{KEY_TAB, false},
                    {KEY_TAB, true},
                    {KEY_ESC, false},
                    {KEY_L, false},
                    {KEY_R, false},
                    {KEY_HOME, false},
                    {KEY_A, false},
                    {KEY_RIGHT, false},
                    {KEY_LEFT, true},
                    {KEY_ENTER, false},
                    {KEY_F11, false}}),
            (std::vector<Key>{Key::Tab, Key::BackTab, Key::Escape, Key::L, Key::R, Key::Home,
                              Key::Right, Key::Left, Key::Return, Key::F11}));
}

TEST_F(WaylandInputTest, KeysAreReadThroughTheCompositorsKeymap) {
  using session::Key;
  const std::string keymap = std::string(kOwnCodesKeymap) + '\0';  // shared with its NUL
  wayland_.keymap(keymap);
  EXPECT_EQ(keysOf(wayland_, events_,
                   {{1, false},
                    {2, false},
                    {2, true},
                    {3, false},
                    {3, true},
                    {4, false},
                    {5, false},
                    {15, false},
                    {28, false},
                    {KEY_L, false}}),
            (std::vector<Key>{Key::Right, Key::Tab, Key::BackTab, Key::R, Key::R, Key::Home,
                              Key::Escape, Key::Left, Key::L}));
}

}  // namespace
