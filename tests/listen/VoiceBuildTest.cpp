// The build-time voice: the same words give the same bytes, a recording takes the place of the
// synthesis, and a voice that cannot be made stops the build naming the item and the reason.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/audio/VoicePack.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs a shell command line made of fixed words and paths of the test's own; returns its status
// and what it wrote on standard error.
std::pair<int, std::string> runTool(const std::string& command, const fs::path& errors) {
  const int status = std::system((command + " 2>" + errors.string()).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(errors)};
}

fs::path scratch(const std::string& name) {
  const fs::path dir = fs::path(::testing::TempDir()) / ("pg-voice-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

std::string buildCommand(const fs::path& cache, const fs::path& pack) {
  const fs::path source = PG_SOURCE_DIR;
  return std::string(PG_VOICE_TOOL) + " " + (source / "layout/guide.layout").string() + " " +
         (source / "layout/pictures").string() + " " +
         (source / "src/content/catalogue.txt").string() + " " +
         (source / "src/content/about.txt").string() + " " +
         (source / "src/content/narration.txt").string() + " " +
         (source / "layout/voice").string() + " " + cache.string() + " " + pack.string();
}

TEST(VoiceBuild, TheSameWordsGiveTheSameBytes) {
  const fs::path dir = scratch("same");
  for (const char* name : {"one", "two"}) {
    const auto [status, errors] = runTool(
        std::string(PG_VOICE_TOOL) + " say 'زائر گرامی، خوش آمدید' " + (dir / name).string(),
        dir / "errors");
    ASSERT_EQ(status, 0) << errors;
  }
  const std::string one = readAll(dir / "one");
  EXPECT_GT(one.size(), 1000u);
  EXPECT_EQ(one, readAll(dir / "two"));
}

TEST(VoiceBuild, RespellsWholeWordsThatTheVoiceSaysWrongly) {
  const fs::path dir = scratch("respell");
  const auto [status, errors] = runTool(
      std::string(PG_VOICE_TOOL) +
          " respell 'تل، تلفن و «تل» و حرم امام علیه‌السلام.' >" +
          (dir / "out").string(),
      dir / "errors");
  ASSERT_EQ(status, 0) << errors;
  EXPECT_EQ(readAll(dir / "out"), "تَلّ، تلفن و «تَلّ» و حرم امام علیهِسّلام.\n");
}

TEST(VoiceBuild, WithoutEspeakEveryItemButTheRecordedOneFailsByName) {
  const fs::path dir = scratch("unspoken");
  const auto [status, errors] = runTool(
      "env PATH=" + dir.string() + " " + buildCommand(dir / "cache", dir / "pack"), dir / "errors");
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("src/content/narration.txt: __id1_: cannot be spoken: espeak-ng cannot be "
                        "run"),
            std::string::npos)
      << errors.substr(0, 2000);
  // The cover button's name is recorded (layout/voice/cover_button_up.wav): it needs no espeak-ng.
  EXPECT_EQ(errors.find("cover_button_up:"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "pack"));
}

TEST(VoiceBuild, ARecordingTakesThePlaceOfTheSynthesisedVoice) {
  const fs::path source = PG_SOURCE_DIR;
  const std::string recording = readAll(source / "layout/voice/cover_button_up.wav");
  ASSERT_FALSE(recording.empty());
  // The built pack's voice of the cover button is the recording's length, which espeak-ng at the
  // guide's pace would not give: 1.47 seconds spoken at 110 words a minute.
  const fs::path dir = scratch("recorded");
  const auto [status, errors] =
      runTool(buildCommand(fs::path(PG_BINARY_DIR) / "generated/voice-cache", dir / "pack"),
              dir / "errors");
  ASSERT_EQ(status, 0) << errors;
  const std::string bytes = readAll(dir / "pack");
  const rt::audio::VoicePack pack(
      std::span(reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()));
  const auto voice = pack.find("cover_button_up");
  ASSERT_TRUE(voice);
  EXPECT_NEAR(voice->seconds(), 1.467, 0.01);
}

}  // namespace
