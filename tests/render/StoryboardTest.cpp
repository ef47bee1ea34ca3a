// The storyboard draws every screen of the guide at rest, once, and the look-alike check reads
// the same sheet: no two screens may look alike. What lies around the text panel is compared,
// in cells of 20 × 20 stage pixels (a picture's shapes and colours show, single lines of text do
// not): inside the panel the texts differ by design, so two text screens on one background would
// pass on their text alone. Screens whose surroundings differ by less than kAlike on average, per
// colour channel of 0 to 255, look alike. The controls of the band along the bottom right are the
// same on every screen by design and are left out as well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "guide/Guide.h"
#include "navigation/ScreenMap.h"
#include "runtime/stage/ControlBand.h"

namespace {

namespace fs = std::filesystem;

// The sheet as the replay tool lays it out: twelve thumbnails of 256 × 160 a row, each with its
// caption below it, gaps of 16 around them.
constexpr int kSheetColumns = 12;
constexpr int kThumbWidth = 256;
constexpr int kThumbHeight = 160;
constexpr int kCaptionHeight = 34;
constexpr int kGap = 16;
constexpr double kStageWidth = 1280;

constexpr double kCell = 20;
constexpr int kColumns = 64;
constexpr int kRows = 40;
// The backgrounds' panel, inside its frame lines.
constexpr double kPanelLeft = 378;
constexpr double kPanelRight = 1258;
constexpr double kPanelTop = 34;
constexpr double kPanelBottom = 628;
constexpr double kAlike = 5;

bool insidePanel(int column, int row) {
  const double x = (column + 0.5) * kCell;
  const double y = (row + 0.5) * kCell;
  return x > kPanelLeft && x < kPanelRight && y > kPanelTop && y < kPanelBottom;
}

bool onAControl(int column, int row) {
  static const rt::ControlBand band(guide::builtLayout());
  return band.home().contains({(column + 0.5) * kCell, (row + 0.5) * kCell});
}

struct Look {
  std::string screen;         // its section and frame, for messages
  std::vector<int> channels;  // red, green and blue of every cell around the panel
};

// "rah 24": the section the screen belongs to and its frame.
std::string describe(const rt::Layout& layout, int frame) {
  const rt::ClipKind& sequence = *layout.find(layout.rootClass);
  for (int at = frame; at >= 1; --at) {
    if (auto label = sequence.labelAt(at)) return std::string(*label) + " " + std::to_string(frame);
  }
  return std::to_string(frame);
}

// The look of the screen at `frame` from its thumbnail: each cell the mean of its pixels.
Look lookOf(const rendersupport::Pixels& sheet, const rt::Layout& layout, int frame) {
  const int left = kGap + (frame - 1) % kSheetColumns * (kThumbWidth + kGap);
  const int top = kGap + (frame - 1) / kSheetColumns * (kThumbHeight + kCaptionHeight + kGap);
  const int pixelsPerCell = int(kCell * kThumbWidth / kStageWidth);
  Look look{describe(layout, frame), {}};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (insidePanel(column, row) || onAControl(column, row)) continue;
      int sums[3] = {0, 0, 0};
      for (int y = 0; y < pixelsPerCell; ++y) {
        for (int x = 0; x < pixelsPerCell; ++x) {
          const std::uint32_t word =
              sheet.at(left + column * pixelsPerCell + x, top + row * pixelsPerCell + y);
          sums[0] += int(word >> 16 & 0xff);
          sums[1] += int(word >> 8 & 0xff);
          sums[2] += int(word & 0xff);
        }
      }
      for (const int sum : sums) {
        look.channels.push_back(int(std::lround(double(sum) / (pixelsPerCell * pixelsPerCell))));
      }
    }
  }
  return look;
}

double difference(const Look& a, const Look& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.channels.size(); ++i) {
    sum += std::abs(a.channels[i] - b.channels[i]);
  }
  return sum / double(a.channels.size());
}

TEST(Storyboard, ShowsEveryScreenOnceAndNoTwoScreensLookAlike) {
  const fs::path sheetFile =
      fs::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
      ("storyboard-" + std::to_string(getpid()) + ".png");
  ASSERT_EQ(
      std::system(
          ("\"" PG_REPLAY_TOOL "\" --storyboard " + sheetFile.string() + " > /dev/null").c_str()),
      0);
  const rendersupport::Pixels sheet = rendersupport::readPng(sheetFile.string());
  fs::remove(sheetFile);
  const int rows = (guide::kScreens + kSheetColumns - 1) / kSheetColumns;
  ASSERT_EQ(sheet.width, kGap + kSheetColumns * (kThumbWidth + kGap));
  ASSERT_EQ(sheet.height, kGap + rows * (kThumbHeight + kCaptionHeight + kGap));

  // A return screen shows the screen it passes on to; every other screen is compared.
  const rt::Layout& layout = guide::builtLayout();
  std::vector<Look> looks;
  for (int frame = 1; frame <= guide::kScreens; ++frame) {
    if (!guide::isReturnScreen(layout, frame)) looks.push_back(lookOf(sheet, layout, frame));
  }
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      const double apart = difference(looks[i], looks[j]);
      EXPECT_GE(apart, kAlike) << "screens " << looks[i].screen << " and " << looks[j].screen
                               << " look alike: around the text panel they differ by " << apart;
    }
  }
}

}  // namespace
