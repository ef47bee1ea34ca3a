#include <algorithm>
#include <cmath>
#include <map>

#include "ContentAudit.h"
#include "ExpectedContent.h"

namespace audit {
namespace {

constexpr std::string_view kAll = "all registrations";
constexpr std::string_view kAllClips = "all content clips";

long long hundredths(double value) { return std::llround(value * 100); }

std::string hundredthsText(long long value) {
  std::string text = std::to_string(value);
  while (text.size() < 3) text.insert(0, "0");
  text.insert(text.size() - 2, ".");
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string number(double value) { return hundredthsText(hundredths(value)); }

bool multipleOfFiveHundredths(double value) {
  return std::abs(value * 20 - std::round(value * 20)) < 1e-6;
}

void checkExtremes(Messages& out, std::string_view where, const std::string& what,
                   const std::vector<double>& values, double lowest, double highest) {
  if (values.empty()) return;
  const double min = *std::min_element(values.begin(), values.end());
  const double max = *std::max_element(values.begin(), values.end());
  if (hundredths(min) != hundredths(lowest) || hundredths(max) != hundredths(highest)) {
    report(out, where,
           what + " run from " + number(min) + " to " + number(max) + ", expected " +
               number(lowest) + " to " + number(highest));
  }
}

// The most frequent key and how often it occurs; `tie` tells whether another key occurs as often.
template <class Key>
std::pair<Key, int> mostFrequent(const std::map<Key, int>& counts, bool& tie) {
  std::pair<Key, int> best{};
  tie = false;
  for (const auto& [key, count] : counts) {
    if (count > best.second) {
      best = {key, count};
      tie = false;
    } else if (count == best.second) {
      tie = true;
    }
  }
  return best;
}

void checkMostFrequent(Messages& out, const std::string& what, const std::string& expectedValue,
                       const std::string& gotValue, int count, bool tie, int expectedCount) {
  if (gotValue != expectedValue || count != expectedCount || tie) {
    report(out, kAllClips,
           "the most frequent " + what + " is " + gotValue + " (" + std::to_string(count) +
               " clips" + (tie ? ", tied" : "") + "), expected " + expectedValue + " (" +
               std::to_string(expectedCount) + " clips)");
  }
}

}  // namespace

Messages auditBoxes(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  std::vector<double> widths, heights;
  for (const auto& block : view.blocks()) {
    const rt::Rect& box = block.record->box;
    widths.push_back(box.width);
    heights.push_back(box.height);
    if (!multipleOfFiveHundredths(box.width) || !multipleOfFiveHundredths(box.height)) {
      report(out, block.label(),
             "the box " + number(box.width) + " x " + number(box.height) +
                 " is not in multiples of 0.05");
    }
  }
  checkExtremes(out, kAll, "box widths", widths, kAllMinWidth, kAllMaxWidth);
  checkExtremes(out, kAll, "box heights", heights, kAllMinHeight, kAllMaxHeight);

  std::vector<double> clipWidths, clipHeights;
  std::map<long long, int> byWidth, byHeight;
  std::map<std::pair<long long, long long>, int> byBox;
  int usualWidth = 0;
  for (const ContentClip& clip : contentClips()) {
    const auto* block = view.find(clip.className, clip.block);
    if (!block) continue;
    const std::string where = block->label();
    const rt::Rect& box = block->record->box;
    clipWidths.push_back(box.width);
    clipHeights.push_back(box.height);
    ++byWidth[hundredths(box.width)];
    ++byHeight[hundredths(box.height)];
    ++byBox[{hundredths(box.width), hundredths(box.height)}];
    if (box.width >= kUsualWidthFrom && box.width <= kUsualWidthTo) ++usualWidth;
    if (box.width < kContentMinWidth - 1e-9 || box.width > kContentMaxWidth + 1e-9 ||
        box.height < kContentMinHeight - 1e-9 || box.height > kContentMaxHeight + 1e-9) {
      report(out, where,
             "the box " + number(box.width) + " x " + number(box.height) + " lies outside " +
                 number(kContentMinWidth) + " to " + number(kContentMaxWidth) + " wide and " +
                 number(kContentMinHeight) + " to " + number(kContentMaxHeight) + " high");
    }
    const auto runs = block->runs();
    const std::string size = runs.empty() ? "" : std::string(runs.front()->value("fontSize"));
    const bool wide = hundredths(box.width) > hundredths(kWideLimit);
    const bool large = !size.empty() && std::stod(size) > kWideSizeAbove;
    if (wide != large) {
      report(out, where,
             "the box is " + number(box.width) + " wide at size " + quoted(size) +
                 ": only the clips with sizes above 46 are wider than 824.2");
    }
    for (const GivenBox& given : givenBoxes()) {
      if (given.clip != clip.className) continue;
      if (hundredths(box.width) != hundredths(given.width) ||
          hundredths(box.height) != hundredths(given.height)) {
        report(out, where,
               "the box is " + number(box.width) + " x " + number(box.height) + ", expected " +
                   number(given.width) + " x " + number(given.height));
      }
      if (size != given.size) {
        report(out, where,
               "the size beside the given box is " + quoted(size) + ", expected " +
                   quoted(given.size));
      }
    }
    if (!clip.restingBlock.empty()) {
      if (const auto* resting = view.find(clip.className, clip.restingBlock)) {
        const rt::Rect& other = resting->record->box;
        if (hundredths(other.width) != hundredths(box.width) ||
            hundredths(other.height) != hundredths(box.height)) {
          report(out, resting->label(),
                 "the resting copy's box " + number(other.width) + " x " + number(other.height) +
                     " is not the moving copy's " + number(box.width) + " x " + number(box.height));
        }
      }
    }
  }
  if (clipWidths.empty()) return out;
  checkExtremes(out, kAllClips, "box widths", clipWidths, kContentMinWidth, kContentMaxWidth);
  checkExtremes(out, kAllClips, "box heights", clipHeights, kContentMinHeight, kContentMaxHeight);
  if (usualWidth != kClipsOfUsualWidth) {
    report(out, kAllClips,
           std::to_string(usualWidth) + " clips are between 700 and 800 wide, " + "expected " +
               std::to_string(kClipsOfUsualWidth));
  }
  bool tie = false;
  const auto width = mostFrequent(byWidth, tie);
  checkMostFrequent(out, "width", number(kCommonWidth), hundredthsText(width.first), width.second,
                    tie, kClipsOfCommonWidth);
  const auto height = mostFrequent(byHeight, tie);
  checkMostFrequent(out, "height", number(kCommonHeight), hundredthsText(height.first),
                    height.second, tie, kClipsOfCommonHeight);
  const auto box = mostFrequent(byBox, tie);
  checkMostFrequent(out, "box", number(kCommonWidth) + " x " + number(kCommonHeight),
                    hundredthsText(box.first.first) + " x " + hundredthsText(box.first.second),
                    box.second, tie, kClipsOfCommonBox);
  return out;
}

}  // namespace audit
