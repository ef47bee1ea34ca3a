#include "FitAudit.h"

#include <cmath>
#include <map>
#include <set>
#include <string_view>

#include "AuditView.h"
#include "BodyText.h"

#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/text/engine/LayoutEngine.h"

namespace audit {
namespace {

constexpr double kPadding = 2;
constexpr double kInkTolerance = 0.5;  // anti-aliasing may reach half a pixel further
// How far the ink of a line's last letter may stand from its advance: the side bearings of the
// guide's fonts at the sizes in use (2.5 px at most), well short of a space (6 px at 25 px).
constexpr double kSideBearing = 4;
// The about screen's caption has both its words («:درباره پروژه») and its box fixed for the guide,
// and the descenders of ر, و and ژ reach below that box by this much; nothing stands under it.
constexpr std::string_view kCaption = "__id138_";
constexpr double kCaptionDescent = 4;

std::string number(double v) {
  std::string text = std::to_string(v);
  return text.substr(0, text.find('.') + 3);
}

// Lays out each block of `recording` once in its own box, with whitespace kept as registration
// keeps it, and hands block and layout to `check`.
template <typename Check>
void forEachLaidOutBlock(const Recording& recording, Check check) {
  const auto saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreWhitespace(false);
  std::set<std::string> seen;
  for (const auto& block : recording.blocks) {
    // Instances of one class repeat their blocks, so the first block with a given class and name
    // stands for the later ones, which are skipped even if their box differs.
    if (!seen.insert(block.containerClass + "/" + block.name).second) continue;
    const auto document = rt::markup::Document::parse(block.markup);
    check(block, rt::text::layOut(*document, block.box.width, block.box.height));
  }
  rt::markup::Parser::setSettings(saved);
}

bool setAgainstTheRightEdge(const rt::text::Paragraph& paragraph, bool last) {
  using rt::text::TextAlign;
  if (paragraph.direction != rt::text::Direction::LeftToRight) return false;
  // A justified line fills the width unless it ends its paragraph; the last one reaches the right
  // edge here only through textAlignLast.
  if (paragraph.textAlign == TextAlign::Justify) {
    return !last || paragraph.textAlignLast == TextAlign::End;
  }
  return paragraph.textAlign == TextAlign::End;
}

}  // namespace

Messages auditFit(const Recording& recording) {
  Messages messages;
  forEachLaidOutBlock(
      recording, [&](const RecordedBlock& block, const rt::text::TextLayout& layout) {
        const std::string where = block.containerClass + " / " + block.name + ": ";
        for (std::size_t i = 0; i < layout.lines().size(); ++i) {
          const auto& line = layout.lines()[i];
          if (line.baseline > block.box.height - kPadding + kInkTolerance) {
            messages.push_back(where + "line " + std::to_string(i + 1) + " has its baseline at " +
                               number(line.baseline) + ", below the box's inner height " +
                               number(block.box.height - kPadding));
          }
          if (line.ink.empty()) continue;
          const rt::Rect& ink = line.ink;
          const double below = block.name == kCaption ? kCaptionDescent : 0;
          if (ink.x < -kInkTolerance || ink.right() > block.box.width + kInkTolerance ||
              ink.y < -kInkTolerance || ink.bottom() > block.box.height + below + kInkTolerance) {
            messages.push_back(where + "line " + std::to_string(i + 1) + " has ink from " +
                               number(ink.x) + ", " + number(ink.y) + " to " + number(ink.right()) +
                               ", " + number(ink.bottom()) + ", outside the box " +
                               number(block.box.width) + " x " + number(block.box.height));
          }
        }
      });
  return messages;
}

Messages auditRightEdges(const Recording& recording) {
  Messages messages;
  forEachLaidOutBlock(recording, [&](const RecordedBlock& block,
                                     const rt::text::TextLayout& layout) {
    const auto& lines = layout.lines();
    const double edge = block.box.width - kPadding;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto& line = lines[i];
      // The size test comes first, so that lines[i + 1] is not read past the end.
      const bool last = i + 1 == lines.size() || lines[i + 1].paragraph != line.paragraph;
      if (line.ink.empty()) continue;
      if (!setAgainstTheRightEdge(layout.model().paragraphs[line.paragraph], last)) continue;
      // The distance counts both ways: in a box 200 wide the edge is 198, and ink ending from 194
      // to 202 passes.
      if (std::abs(line.ink.right() - edge) > kSideBearing) {
        messages.push_back(block.containerClass + " / " + block.name + ": line " +
                           std::to_string(i + 1) + " has its ink end at " +
                           number(line.ink.right()) + ", not at the right edge " + number(edge));
      }
    }
  });
  return messages;
}

Messages auditLastLines(const Recording& recording) {
  Messages messages;
  forEachLaidOutBlock(recording, [&](const RecordedBlock& block,
                                     const rt::text::TextLayout& layout) {
    const auto facts = guide::readMarkup(block.name, block.markup).facts;
    const auto body = bodyParagraphs(block.containerClass, block.name, facts);
    if (body.empty()) return;
    // The pointers refer to lines inside `layout`, so they serve only within this call.
    std::map<std::size_t, std::vector<const rt::text::LineBox*>> linesOf;
    for (const auto& line : layout.lines()) linesOf[line.paragraph].push_back(&line);
    for (std::size_t p : body) {
      // A paragraph without lines gets an empty list here, which the next test skips.
      const auto& lines = linesOf[p];
      if (lines.size() < 2) continue;
      const std::string& text = layout.paragraphText(p);
      const rt::text::LineBox& last = *lines.back();
      // The line's offsets index the paragraph's encoded text, so the cut comes before decoding.
      const auto words = wordsOf(decode(text.substr(last.textStart, last.textLength)));
      if (words.size() != 1) continue;
      messages.push_back(block.containerClass + " / " + block.name + ": paragraph " +
                         std::to_string(p + 1) + " leaves \"" + encode(words.front()) +
                         "\" alone on its last line (line " + std::to_string(lines.size()) + ")");
    }
  });
  return messages;
}

}  // namespace audit
