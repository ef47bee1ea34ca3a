// Listen mode in the real window, heard through SDL's own audio: the disk driver writes every
// sample the window plays to a file, and the tests read the narration from there.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/BuildVoices.h"
#include "fixtures/PrivateXServer.h"
#include "guide/ScreenNarration.h"
#include "replay/Replayer.h"
#include "runtime/audio/NarrationPlayer.h"
#include "runtime/clip/Clip.h"
#include "window/GuideWindow.h"

namespace {

using rt::audio::NarrationPlayer;
using testing_support::renderAll;
constexpr int kRate = NarrationPlayer::kSampleRate;
constexpr int kLoud = 300;
using testing_support::buildVoices;

class ListenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::onAPrivateXServer());
    soundFile_ = ::testing::TempDir() + "pg-listen-" + std::to_string(getpid()) + ".raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", soundFile_.c_str(), 1);
    session::SessionOptions options;
    options.listen = true;
    window_ = std::make_unique<window::GuideWindow>(options);
  }
  void TearDown() override { std::remove(soundFile_.c_str()); }

  rt::Stage& stage() { return window_->session().stage(); }
  int frame() { return stage().root()->currentFrame(); }
  const session::Listening& listening() { return window_->session().listening(); }

  void runFor(int ms) {
    const Uint32 until = SDL_GetTicks() + Uint32(ms);
    while (SDL_TICKS_PASSED(SDL_GetTicks(), until) == SDL_FALSE) window_->step(5);
  }
  void tapPath(std::string_view path) {
    const auto centre = replay::centreOfPath(stage(), path);
    ASSERT_TRUE(centre) << path;
    const rt::Point at = window_->letterbox().toWindow(*centre);
    for (const Uint32 type : {Uint32(SDL_FINGERDOWN), Uint32(SDL_FINGERUP)}) {
      SDL_Event event{};
      event.type = type;
      event.tfinger.touchId = 7;
      event.tfinger.fingerId = 1;
      event.tfinger.x = float(at.x / window_->letterbox().windowWidth());
      event.tfinger.y = float(at.y / window_->letterbox().windowHeight());
      SDL_PushEvent(&event);
      for (int i = 0; i < 5; ++i) window_->step(0);
    }
  }
  void key(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = code;
    SDL_PushEvent(&event);
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    SDL_PushEvent(&event);
    for (int i = 0; i < 5; ++i) window_->step(0);
  }
  // Runs until listen mode reads the screen shown; returns what it reads. The reading of the
  // screen before has faded out by then.
  std::vector<std::string> awaitReading() {
    runFor(100);
    for (int i = 0; i < 100 && !listening().player().playing(); ++i) runFor(20);
    return guide::screenNarration(stage(), buildVoices());
  }
  // Closes the window, and with it the sound device; returns every sample it played.
  std::vector<std::int16_t> heard() {
    window_.reset();
    std::ifstream in(soundFile_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  std::string soundFile_;
  std::unique_ptr<window::GuideWindow> window_;
};

// What a reading of `items` sounds like from its start, as the player makes it.
std::vector<std::int16_t> reading(const std::vector<std::string>& items, std::size_t limit) {
  NarrationPlayer player(buildVoices());
  player.play(items);
  return renderAll(player, limit);
}

// Where in `heard`, from `from` on, the reading `expected` begins: its first tenth of a second
// of sound, sample for sample.
std::optional<std::size_t> findReading(const std::vector<std::int16_t>& heard,
                                       const std::vector<std::int16_t>& expected,
                                       std::size_t from) {
  const auto loud = std::find_if(expected.begin(), expected.end(),
                                 [](std::int16_t s) { return std::abs(int(s)) > kLoud; });
  if (expected.end() - loud < kRate / 10) return std::nullopt;
  const auto at = std::search(heard.begin() + long(from), heard.end(), loud, loud + kRate / 10);
  if (at == heard.end()) return std::nullopt;
  return std::size_t(at - heard.begin()) - std::size_t(loud - expected.begin());
}

std::size_t lastLoudBefore(const std::vector<std::int16_t>& heard, std::size_t end) {
  while (end > 0 && std::abs(int(heard[end - 1])) <= kLoud) --end;
  return end;
}

TEST_F(ListenWindow, AWalkThroughASectionReadsEachScreenInTurnAndStopsAtEachSwipe) {
  // The two-tap rule opens the road; four swipes on bring the first screen whose text enters.
  runFor(100);
  tapPath("feh1");
  runFor(300);
  tapPath("feh1");
  runFor(700);
  tapPath("mvifeh_16/button_2");
  runFor(300);
  tapPath("mvifeh_16/button_2");
  runFor(300);
  ASSERT_EQ(frame(), 3);
  for (int i = 0; i < 4; ++i) {
    key(SDLK_LEFT);
    runFor(200);
  }
  ASSERT_EQ(frame(), 7);
  // Screens 7 to 9: each is read for about a second and a half once its text rests, then left.
  std::vector<std::vector<std::string>> readings;
  for (int screen = 7; screen <= 9; ++screen) {
    ASSERT_EQ(frame(), screen);
    readings.push_back(awaitReading());
    runFor(1500);
    key(SDLK_LEFT);
  }
  readings.push_back(awaitReading());
  runFor(500);
  const auto sound = heard();
  ASSERT_FALSE(sound.empty()) << "the disk audio driver wrote nothing";

  std::vector<std::size_t> starts;
  std::size_t from = 0;
  for (const auto& items : readings) {
    const auto expected = reading(items, kRate * 2);
    const auto start = findReading(sound, expected, from);
    ASSERT_TRUE(start) << "the reading of " << items.front() << " was not heard after sample "
                       << from;
    starts.push_back(*start);
    from = *start + 1;
  }
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::size_t end = lastLoudBefore(sound, starts[k + 1]);
    const double spoke = double(end - starts[k]) / kRate;
    const double silent = double(starts[k + 1] - end) / kRate;
    const double whole = double(reading(readings[k], kRate * 120).size()) / kRate;
    // Heard for the time the screen was read, not to its end; then silence while the next
    // screen's text entered.
    EXPECT_GT(spoke, 1.0) << readings[k].front();
    EXPECT_LT(spoke, 2.2) << readings[k].front();
    EXPECT_GT(whole, spoke + 2) << readings[k].front();
    // Screens 8 and 9 bring their text in first; 10, an illustration, is read on arrival.
    if (k + 2 < starts.size()) {
      EXPECT_GT(silent, 0.3) << readings[k].front();
    }
  }
}

TEST_F(ListenWindow, TheMenuIsOpenedByTwoTapsAndTheFirstOnlySaysTheButtonsName) {
  runFor(100);
  tapPath("feh1");
  runFor(200);
  tapPath("feh1");
  runFor(700);
  ASSERT_EQ(frame(), 2);
  tapPath("mvifeh_16/button_tal");
  runFor(300);
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(listening().player().item(), "menu_tal_up");
  runFor(600);
  tapPath("mvifeh_16/button_tal");
  runFor(200);
  EXPECT_EQ(frame(), 57);
  const auto sound = heard();
  const auto name = findReading(sound, reading({"menu_tal_up"}, kRate * 2), 0);
  EXPECT_TRUE(name) << "the button's name was not heard";
}

}  // namespace
