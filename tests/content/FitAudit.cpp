#include "FitAudit.h"

#include <set>

#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/text/engine/LayoutEngine.h"

namespace audit {
namespace {

constexpr double kPadding = 2;
constexpr double kInkTolerance = 0.5;  // anti-aliasing may reach half a pixel further

std::string number(double v) {
  std::string text = std::to_string(v);
  return text.substr(0, text.find('.') + 3);
}

}  // namespace

Messages auditFit(const Recording& recording) {
  Messages messages;
  const auto saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreWhitespace(false);
  std::set<std::string> seen;
  for (const auto& block : recording.blocks) {
    if (!seen.insert(block.containerClass + "/" + block.name).second) continue;
    const std::string where = block.containerClass + " / " + block.name + ": ";
    const auto document = rt::markup::Document::parse(block.markup);
    const auto layout = rt::text::layOut(*document, block.box.width, block.box.height);
    for (std::size_t i = 0; i < layout.lines().size(); ++i) {
      const auto& line = layout.lines()[i];
      if (line.baseline > block.box.height - kPadding + kInkTolerance) {
        messages.push_back(where + "line " + std::to_string(i + 1) + " has its baseline at " +
                           number(line.baseline) + ", below the box's inner height " +
                           number(block.box.height - kPadding));
      }
      if (line.ink.empty()) continue;
      const rt::Rect& ink = line.ink;
      if (ink.x < -kInkTolerance || ink.right() > block.box.width + kInkTolerance ||
          ink.y < -kInkTolerance || ink.bottom() > block.box.height + kInkTolerance) {
        messages.push_back(where + "line " + std::to_string(i + 1) + " has ink from " +
                           number(ink.x) + ", " + number(ink.y) + " to " + number(ink.right()) +
                           ", " + number(ink.bottom()) + ", outside the box " +
                           number(block.box.width) + " x " + number(block.box.height));
      }
    }
  }
  rt::markup::Parser::setSettings(saved);
  return messages;
}

}  // namespace audit
