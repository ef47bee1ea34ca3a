#include "FitAudit.h"

#include <map>
#include <set>

#include "AuditView.h"
#include "BodyText.h"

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

Messages auditLastLines(const Recording& recording) {
  Messages messages;
  const auto saved = rt::markup::Parser::settings();
  rt::markup::Parser::setIgnoreWhitespace(false);
  std::set<std::string> seen;
  for (const auto& block : recording.blocks) {
    if (!seen.insert(block.containerClass + "/" + block.name).second) continue;
    const auto facts = guide::readMarkup(block.name, block.markup).facts;
    const auto body = bodyParagraphs(block.containerClass, block.name, facts);
    if (body.empty()) continue;
    const auto document = rt::markup::Document::parse(block.markup);
    const auto layout = rt::text::layOut(*document, block.box.width, block.box.height);
    std::map<std::size_t, std::vector<const rt::text::LineBox*>> linesOf;
    for (const auto& line : layout.lines()) linesOf[line.paragraph].push_back(&line);
    for (std::size_t p : body) {
      const auto& lines = linesOf[p];
      if (lines.size() < 2) continue;
      const std::string& text = layout.paragraphText(p);
      const rt::text::LineBox& last = *lines.back();
      const auto words = wordsOf(decode(text.substr(last.textStart, last.textLength)));
      if (words.size() != 1) continue;
      messages.push_back(block.containerClass + " / " + block.name + ": paragraph " +
                         std::to_string(p + 1) + " leaves \"" + encode(words.front()) +
                         "\" alone on its last line (line " + std::to_string(lines.size()) + ")");
    }
  }
  rt::markup::Parser::setSettings(saved);
  return messages;
}

}  // namespace audit
