/*
 * Checks the recorded box sizes in two passes: each audited box must lie on a 0.05 grid, and the
 * boxes of the content clips must match the expected table.
 */
#include <cmath>

#include "ContentAudit.h"
#include "ExpectedContent.h"

namespace audit {
namespace {

// Whole hundredths make sizes comparable without floating-point noise.
long long hundredths(double value) { return std::llround(value * 100); }

std::string number(double value) {
  std::string text = std::to_string(hundredths(value));
  while (text.size() < 3) text.insert(0, "0");
  // Padding to three digits guarantees a digit before the point: 0.05 is 5, then "005", then
  // "0.05". 12.5 goes through "12.50".
  text.insert(text.size() - 2, ".");
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

bool multipleOfFiveHundredths(double value) {
  // 0.05 has no exact binary form, hence the tolerance. 0.07 gives 1.4 and fails.
  return std::abs(value * 20 - std::round(value * 20)) < 1e-6;
}

bool sameBox(const rt::Rect& box, double width, double height) {
  return hundredths(box.width) == hundredths(width) && hundredths(box.height) == hundredths(height);
}

}  // namespace

Messages auditBoxes(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const auto& block : view.blocks()) {
    const rt::Rect& box = block.record->box;
    if (!multipleOfFiveHundredths(box.width) || !multipleOfFiveHundredths(box.height)) {
      report(out, block.label(),
             "the box " + number(box.width) + " x " + number(box.height) +
                 " is not in multiples of 0.05");
    }
  }
  for (const ClipBox& expected : contentBoxes()) {
    const ContentClip* clip = findContentClip(expected.clip);
    if (!clip) continue;
    for (const auto name : {clip->block, clip->restingBlock}) {
      // A clip without a resting copy has an empty name here.
      if (name.empty()) continue;
      const auto* block = view.find(clip->className, name);
      // A block absent from the recording is passed over, not reported.
      if (!block || sameBox(block->record->box, expected.width, expected.height)) continue;
      report(out, block->label(),
             "the box is " + number(block->record->box.width) + " x " +
                 number(block->record->box.height) + ", expected " + number(expected.width) +
                 " x " + number(expected.height));
    }
  }
  return out;
}

}  // namespace audit
