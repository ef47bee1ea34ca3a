#include "runtime/stage/SectionMarks.h"

#include <string>
#include <string_view>

#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/markup/XmlText.h"
#include "runtime/stage/ControlBand.h"

namespace rt {
namespace {

std::string number(int value, const std::vector<std::string>& digits) {
  std::string out;
  for (const char c : std::to_string(value)) out += digits.at(static_cast<std::size_t>(c - '0'));
  return out;
}

void replaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// One centred line, drawn over the band's dark plate so that it reads over any picture. The
// right-to-left marks keep the line's ends where the words' own direction puts them.
std::string labelMarkup(const std::string& text, const std::string& fontFamily) {
  const std::string span =
      R"(<span color="#f3e6c4" fontFamily=")" + markup::xmlEscaped(fontFamily) +
      R"(" fontSize="24" fontStyle="normal" fontWeight="bold" kerning="auto" lineHeight="150%" textAlpha="0.92" textRotation="auto" trackingRight="0%">)";
  return R"(<RichText type="Paragraph" editPolicy="readOnly" columnCount="1" columnGap="20" verticalAlign="top" firstBaselineOffset="auto" paddingLeft="2" paddingTop="2" paddingRight="2" paddingBottom="2" background="false" backgroundColor="#ffffff" backgroundAlpha="1" border="false" borderColor="#000000" borderAlpha="1" borderWidth="1" paddingLock="false" multiline="false" antiAliasType="normal" embedFonts="true">)"
         R"(<TextFlow blockProgression="tb" locale="fa_IR" whiteSpaceCollapse="preserve" version="2.0.0">)"
         R"(<p direction="ltr" paragraphEndIndent="0" paragraphSpaceAfter="0" paragraphSpaceBefore="0" paragraphStartIndent="0" textAlign="center" textAlignLast="center" textIndent="0" textJustify="interWord">)" +
         span + "\u200f" + markup::xmlEscaped(text) + "\u200f</span></p></TextFlow></RichText>";
}

}  // namespace

std::optional<SectionMarks::Mark> SectionMarks::at(int frame) const {
  const Section* section = layout_.sectionAt(frame);
  if (!section) return std::nullopt;
  Mark mark;
  mark.section = section;
  mark.place = frame - section->frames.first + 1;
  mark.count = section->frames.last - section->frames.first + 1;
  // The label waits for its font, which a label drawn before would show as missing glyphs; a
  // guide registers it with its stage.
  const SectionMarkStyle& style = layout_.sectionMark;
  if (style.text.empty()) return mark;
  mark.words = wordsOf(*section, mark.place, mark.count);
  if (fonts::FontList::shared().hasFamily(style.fontFamily)) {
    if (!label_ || label_->first != frame) {
      label_.reset();
      label_.emplace(frame, makeLabel(mark.words));
    }
    mark.label = &label_->second;
  }
  return mark;
}

std::string SectionMarks::wordsOf(const Section& section, int place, int count) const {
  const SectionMarkStyle& style = layout_.sectionMark;
  std::string text = count > 1 ? style.text : style.single;
  replaceAll(text, "{title}", section.title);
  replaceAll(text, "{n}", number(place, style.digits));
  replaceAll(text, "{count}", number(count, style.digits));
  return text;
}

text::BlockRegistration SectionMarks::makeLabel(const std::string& text) const {
  const SectionMarkStyle& style = layout_.sectionMark;
  text::BlockRegistration block;
  block.instanceName = "section mark";
  // The line of 24 px at 150 % stands centred on the plate.
  const Rect plate = ControlBand(layout_).label();
  block.box = Rect{plate.x, plate.y - kLineAbovePlate, plate.width, kLineHeight};
  // Whatever the guide has set the parser to, the label keeps its spaces; the markup is made
  // here, from escaped text, and always parses.
  const markup::SettingsRestorer restore;
  markup::Settings settings;
  settings.ignoreWhitespace = false;
  markup::Parser::setSettings(settings);
  block.markup = markup::Document::parse(labelMarkup(text, style.fontFamily));
  block.completed = true;
  return block;
}

}  // namespace rt
