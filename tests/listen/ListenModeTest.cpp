// Listen mode through the replay tool's driver: screens read once their text rests and stopped
// when they leave, buttons named by a first tap and pressed by a second, the speaker control,
// the keys, and a fresh guide that starts with listen mode off.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "replay/Replayer.h"
#include "runtime/clip/Clip.h"
#include "session/Listening.h"

namespace {

class ListenMode : public ::testing::Test {
 protected:
  void start(session::SessionOptions options = {}, const std::string& audioOut = {}) {
    options.listen = listenAtStart_;
    replayer_ = std::make_unique<replay::Replayer>(options, audioOut);
  }
  // Runs script lines; returns the last line they printed, if any.
  std::string run(std::string_view script) {
    std::ostringstream out;
    for (const auto& line : replay::parseScript(script)) replayer_->run(line, out);
    std::istringstream lines(out.str());
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return last;
  }
  int frame() { return replayer_->guide().stage().root()->currentFrame(); }
  bool questionShown() {
    const auto* overlay = replayer_->guide().stage().root()->child<rt::Clip>("zek");
    return overlay && overlay->visible();
  }
  const session::Listening& listening() { return replayer_->session().listening(); }
  std::string item() { return listening().player().item(); }
  bool speaking() { return listening().player().playing(); }
  void tapSpeaker() {
    const auto rect = listening().speakerRect(replayer_->guide().stage());
    ASSERT_TRUE(rect);
    run("tap " + std::to_string(int(rect->x + rect->width / 2)) + "," +
        std::to_string(int(rect->y + rect->height / 2)) + "\n");
  }

  bool listenAtStart_ = true;
  std::unique_ptr<replay::Replayer> replayer_;
};

TEST_F(ListenMode, TwoTapsOnTheSameButtonPressItAndOneOnlyNamesIt) {
  start();
  run("tick 5\ntap feh1\ntick 1\n");
  EXPECT_EQ(frame(), 1) << "a first tap on the cover button only names it";
  EXPECT_EQ(item(), "cover_button_up");
  run("tick 10\ntap feh1\n");
  ASSERT_EQ(frame(), 2);
  run("tick 20\ntap mvifeh_16/button_2\ntick 1\n");
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(item(), "menu_rah_up");
  // Another button in between names that one instead: the first must be tapped anew.
  run("tick 5\ntap mvifeh_16/button_tal\ntick 5\ntap mvifeh_16/button_2\ntick 1\n");
  EXPECT_EQ(frame(), 2);
  EXPECT_EQ(item(), "menu_rah_up");
  // Two seconds later the name has lapsed: the tap names it again.
  run("tick 60\ntap mvifeh_16/button_2\n");
  EXPECT_EQ(frame(), 2);
  run("tick 24\ntap mvifeh_16/button_2\n");
  EXPECT_EQ(frame(), 3);
}

TEST_F(ListenMode, TheExitQuestionAndItsAnswersAreNamedBeforeTheyAct) {
  start();
  run("tick 5\ntap feh1\ntick 2\ntap feh1\ntick 20\ntap btnexit\ntick 2\ntap btnexit\ntick 300\n");
  EXPECT_TRUE(questionShown());
  EXPECT_EQ(item(), "overlay_yes") << "the question and both answers were read";
  run("tap zek/btn2n\ntick 1\n");
  EXPECT_EQ(item(), "overlay_no");
  EXPECT_TRUE(questionShown()) << "the answer was only named";
  run("tick 5\ntap zek/btnexit\ntick 1\n");
  EXPECT_FALSE(replayer_->system().exitStatus.has_value());
  EXPECT_EQ(item(), "overlay_yes");
  run("tick 5\ntap zek/btnexit\n");
  EXPECT_TRUE(replayer_->system().exitStatus.has_value());
}

TEST_F(ListenMode, AScreenIsReadOnceItsTextRestsAndStopsWhenItLeaves) {
  listenAtStart_ = false;
  start();
  run("tick 5\ntap feh1\ntick 20\ntap mvifeh_16/button_2\ntick 5\nkey Left\ntick 3\n");
  ASSERT_EQ(frame(), 4);
  EXPECT_EQ(run("state\n").find("\"narration\":null") != std::string::npos, true);
  // Turned on, listen mode reads the screen shown at once: its text already rests.
  run("key L\ntick 1\n");
  EXPECT_EQ(item(), "__id1_");
  const std::string reading = run("tick 24\nstate\n");
  EXPECT_NE(reading.find("\"narration\":{\"block\":\"__id1_\",\"playing\":true,\"ms\":10"),
            std::string::npos)
      << reading;
  run("tick 600\n");
  EXPECT_EQ(item(), "place-rah-2") << "the place is said after the text";
  EXPECT_FALSE(speaking());
  // A screen whose text stands still from the start is read on arrival.
  run("key Left\ntick 2\n");
  EXPECT_EQ(item(), "__id6_");
  // Left mid-reading for an illustration: the reading fades, and the caption follows it.
  run("tick 10\nkey Left\ntick 2\n");
  EXPECT_TRUE(speaking());
  EXPECT_EQ(item(), "art_rah_1");
  // Left for a screen whose text enters: silence until it rests, then its reading.
  run("tick 10\nkey Left\ntick 2\n");
  EXPECT_FALSE(speaking());
  run("tick 30\n");
  EXPECT_TRUE(speaking());
  EXPECT_EQ(item(), "__id8_");
  // R reads the screen again from its start.
  run("tick 40\nkey R\ntick 1\n");
  EXPECT_TRUE(speaking());
  EXPECT_LE(listening().player().milliseconds(), 84);
}

TEST_F(ListenMode, TheAboutScreensLinkAndTheHomeControlAreNamedBeforeTheyAct) {
  start();
  run("tick 5\ntap feh1\ntick 2\ntap feh1\ntick 20\ntap mvifeh_16/button_1\ntick 2\n"
      "tap mvifeh_16/button_1\ntick 30\n");
  ASSERT_EQ(replayer_->guide().stage().root()->currentLabel(), "dar");
  run("tap mvidar_305/textField_4\ntick 1\n");
  EXPECT_EQ(item(), "textField_4");
  EXPECT_TRUE(replayer_->system().opened.empty());
  run("tick 10\ntap mvidar_305/textField_4\n");
  EXPECT_EQ(replayer_->system().opened.size(), 1u);
  // The home control is named on a tap, and not read with the screens it stands on.
  run("tick 100\nkey R\ntick 1000\n");
  EXPECT_NE(item(), "home_button_up");
  run("tap home\ntick 1\n");
  EXPECT_EQ(item(), "home_button_up");
  EXPECT_EQ(replayer_->guide().stage().root()->currentLabel(), "dar");
  run("tick 10\ntap home\ntick 2\n");
  EXPECT_EQ(frame(), 2);
}

TEST_F(ListenMode, TheSpeakerTurnsListenModeOnAtOnceAndOffByTwoTaps) {
  listenAtStart_ = false;
  start();
  run("tick 5\ntap feh1\ntick 20\n");
  ASSERT_EQ(frame(), 2);
  EXPECT_EQ(run("state\n").find("\"narration\":null") != std::string::npos, true);
  tapSpeaker();
  EXPECT_TRUE(listening().on());
  EXPECT_EQ(item(), "main-help");
  run("tick 30\n");
  tapSpeaker();
  run("tick 1\n");
  EXPECT_TRUE(listening().on()) << "a first tap in listen mode only names the speaker";
  EXPECT_EQ(item(), "speaker");
  run("tick 10\n");
  tapSpeaker();
  EXPECT_FALSE(listening().on());
  run("tick 2\n");
  EXPECT_FALSE(speaking());
  // Off, a button works at the first tap again.
  run("tap mvifeh_16/button_tal\n");
  EXPECT_EQ(frame(), 57);
}

TEST_F(ListenMode, AFreshGuideAfterTheKiosksExitOrIdleResetStartsWithListenModeOff) {
  session::SessionOptions kiosk;
  kiosk.restartOnExit = true;
  kiosk.idleResetSeconds = 3;
  start(kiosk);
  EXPECT_TRUE(listening().on());
  run("tick 5\ntap feh1\ntick 2\ntap feh1\ntick 20\ntap btnexit\ntick 2\ntap btnexit\ntick 40\n"
      "tap zek/btnexit\ntick 2\ntap zek/btnexit\ntick 1\n");
  EXPECT_EQ(replayer_->session().restarts(), 1);
  EXPECT_FALSE(listening().on());
  run("key L\ntick 5\ntap feh1\ntick 2\ntap feh1\ntick 100\n");
  ASSERT_EQ(replayer_->session().restarts(), 2) << "idle for three seconds on the main screen";
  EXPECT_FALSE(listening().on());
}

TEST_F(ListenMode, TheAudioOutIsEveryTicksSamplesAndTheSameEachRun) {
  const std::string script =
      "tick 5\ntap feh1\ntick 2\ntap feh1\ntick 20\ntap mvifeh_16/button_2\ntick 2\n"
      "tap mvifeh_16/button_2\ntick 60\nkey Left\ntick 40\n";
  const std::string dir = ::testing::TempDir();
  std::string bytes[2];
  for (int run = 0; run < 2; ++run) {
    const std::string file = dir + "listen-" + std::to_string(run) + ".wav";
    {
      start({}, file);
      this->run(script);
    }
    std::ifstream in(file, std::ios::binary);
    bytes[run].assign(std::istreambuf_iterator<char>(in), {});
    std::remove(file.c_str());
  }
  EXPECT_EQ(bytes[0], bytes[1]);
  // 44 bytes of header, then 1000 samples of two bytes for each of the 129 ticks at 24 frames a
  // second.
  EXPECT_EQ(bytes[0].size(), 44u + 129u * 1000u * 2u);
}

}  // namespace
