// No two screens of the guide look alike. Every screen is drawn at rest, small, and what lies
// around the text panel is compared: inside the panel the texts differ by design, so two text
// screens on one background would pass on their text alone. Screens whose surroundings differ by
// less than kAlike on average, per colour channel of 0 to 255, look alike. The controls of the band
// along the bottom right are the same on every screen by design and are left out as well.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "replay/ScreensAtRest.h"
#include "runtime/stage/ControlBand.h"

namespace {

// Cells of 20 × 20 stage pixels: a picture's shapes and colours show, single lines of text do not.
constexpr int kColumns = 64;
constexpr int kRows = 40;
constexpr double kCell = 20;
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
  std::string screen;         // its section, frame and what is drawn on it, for messages
  std::vector<int> channels;  // red, green and blue of every cell around the panel
};

// "rah 24: bg_rah_4.svg, text __id26_": the section the screen belongs to and what is drawn on it.
std::string describe(const replay::ScreenAtRest& screen) {
  std::string text;
  for (int frame = screen.frame; frame >= 1 && text.empty(); --frame) {
    if (auto label = screen.sequence.kind().labelAt(frame)) text = std::string(*label) + " ";
  }
  text += std::to_string(screen.frame) + ":";
  const char* separator = " ";
  for (const std::string& line : rendersupport::recorded(screen.stage)) {
    // "asset x,y wxh a=alpha" or "text NAME x,y …": keep the asset or "text NAME".
    const std::size_t nameEnd = line.find(' ', line.starts_with("text ") ? 5 : 0);
    text += separator + line.substr(0, nameEnd);
    separator = ", ";
  }
  return text;
}

Look lookOf(const replay::ScreenAtRest& screen) {
  Look look{describe(screen), {}};
  const rendersupport::Pixels pixels = rendersupport::pixelsOf(screen.image);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      if (insidePanel(column, row) || onAControl(column, row)) continue;
      const std::uint32_t word = pixels.at(column, row);
      look.channels.push_back(int(word >> 16 & 0xff));
      look.channels.push_back(int(word >> 8 & 0xff));
      look.channels.push_back(int(word & 0xff));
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

std::vector<Look> looksOfEveryScreen() {
  rt::RecordingSystem system;
  guide::Guide guide(system);
  std::vector<Look> looks;
  replay::forEachScreenAtRest(guide, kColumns, kRows, [&](const replay::ScreenAtRest& screen) {
    // A return screen shows the screen it passes on to.
    if (screen.shownFrame == screen.frame) looks.push_back(lookOf(screen));
  });
  return looks;
}

TEST(ScreensApart, NoTwoScreensLookAlike) {
  const std::vector<Look> looks = looksOfEveryScreen();
  ASSERT_GT(looks.size(), 100u);
  for (std::size_t i = 0; i < looks.size(); ++i) {
    for (std::size_t j = i + 1; j < looks.size(); ++j) {
      const double apart = difference(looks[i], looks[j]);
      EXPECT_GE(apart, kAlike) << "screens " << looks[i].screen << " and " << looks[j].screen
                               << " look alike: around the text panel they differ by " << apart;
    }
  }
}

}  // namespace
