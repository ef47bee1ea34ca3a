// The player of the build's voices: every voice decodes to the length the pack gives it, a
// sequence plays its items in turn, and a stop or a new sequence fades out what was spoken
// without a jump, before anything new starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "fixtures/BuildVoices.h"

namespace {

using rt::audio::NarrationPlayer;
using testing_support::buildVoices;
using testing_support::renderAll;

TEST(VoicePack, EveryVoiceDecodesToItsLength) {
  ASSERT_GT(buildVoices().size(), 0u);
  for (const auto& name : buildVoices().names()) {
    const auto voice = buildVoices().find(name);
    ASSERT_TRUE(voice) << name;
    NarrationPlayer player(buildVoices());
    player.play({name});
    const auto samples = renderAll(player);
    EXPECT_GE(samples.size(), voice->samples) << name;
    EXPECT_LT(samples.size(), voice->samples + 1000) << name;
    const auto loudest = std::max_element(samples.begin(), samples.end(), [](auto a, auto b) {
      return std::abs(int(a)) < std::abs(int(b));
    });
    EXPECT_GT(std::abs(int(*loudest)), 3000) << name << " says nothing audible";
  }
}

TEST(VoicePack, RefusesBytesThatAreNoPack) {
  const std::vector<std::byte> junk(64, std::byte{7});
  EXPECT_EQ(rt::audio::VoicePack(junk).size(), 0u);
  // Cut short: the index names more than is there.
  const auto whole = guide::narrationVoices();
  EXPECT_EQ(rt::audio::VoicePack(whole.first(40)).size(), 0u);
}

TEST(NarrationPlayer, PlaysTheItemsOfASequenceInTurnWithAPauseBetween) {
  NarrationPlayer both(buildVoices());
  both.play({"menu_rah_up", "menu_tal_up"});
  const auto together = renderAll(both);
  NarrationPlayer first(buildVoices()), second(buildVoices());
  first.play({"menu_rah_up"});
  second.play({"menu_tal_up"});
  const auto a = renderAll(first), b = renderAll(second);
  const std::size_t aLength = buildVoices().find("menu_rah_up")->samples;
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + aLength, together.begin()));
  const auto bStart = together.begin() + aLength + NarrationPlayer::kPauseSamples;
  EXPECT_TRUE(std::all_of(together.begin() + aLength, bStart, [](auto s) { return s == 0; }));
  const std::size_t bLength = buildVoices().find("menu_tal_up")->samples;
  EXPECT_TRUE(std::equal(b.begin(), b.begin() + bLength, bStart));
  EXPECT_EQ(both.item(), "menu_tal_up");
}

TEST(NarrationPlayer, AStopFadesOutWithoutAJumpAndThenIsSilent) {
  NarrationPlayer player(buildVoices());
  player.play({"__id136_"});
  std::vector<std::int16_t> speech(24000);
  player.render(speech);
  NarrationPlayer reference(buildVoices());
  reference.play({"__id136_"});
  std::vector<std::int16_t> unfaded(24000 + NarrationPlayer::kFadeSamples);
  reference.render(unfaded);
  player.stop();
  std::vector<std::int16_t> after(24000);
  player.render(after);
  EXPECT_FALSE(player.playing());
  for (int i = 0; i < NarrationPlayer::kFadeSamples; ++i) {
    // The voice goes on under a falling gain: never louder than it would have been.
    EXPECT_LE(std::abs(int(after[i])), std::abs(int(unfaded[24000 + i])) + 1) << i;
  }
  EXPECT_LE(std::abs(int(after[NarrationPlayer::kFadeSamples - 1])), 200);
  EXPECT_TRUE(std::all_of(after.begin() + NarrationPlayer::kFadeSamples, after.end(),
                          [](auto s) { return s == 0; }));
}

TEST(NarrationPlayer, ANewSequenceWaitsForTheOldOneToFadeOut) {
  NarrationPlayer player(buildVoices());
  player.play({"__id136_"});
  std::vector<std::int16_t> speech(12000);
  player.render(speech);
  player.play({"menu_tal_up"});
  std::vector<std::int16_t> fade(NarrationPlayer::kFadeSamples);
  player.render(fade);
  EXPECT_EQ(player.item(), "__id136_");
  std::vector<std::int16_t> next(1);
  player.render(next);
  EXPECT_EQ(player.item(), "menu_tal_up");
  EXPECT_EQ(player.milliseconds(), 0);
}

TEST(NarrationPlayer, TicksAddUpToTheSampleRateEveryRunningSecond) {
  // 24 frames a second: 1000 samples a tick; 25: 960; 30: 800.
  for (const double fps : {24.0, 25.0, 30.0, 29.97}) {
    std::size_t total = 0;
    for (std::uint64_t tick = 0; tick < 3000; ++tick) total += rt::audio::samplesOfTick(tick, fps);
    EXPECT_NEAR(double(total), 3000 / fps * NarrationPlayer::kSampleRate, 1.0) << fps;
  }
}

}  // namespace
