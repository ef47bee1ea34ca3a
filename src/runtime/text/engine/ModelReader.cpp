#include "runtime/text/engine/ModelReader.h"

#include <charconv>
#include <string_view>

namespace rt::text {
namespace {

std::string_view localName(pugi::xml_node node) {
  std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::optional<double> number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || rest == text.data()) return std::nullopt;
  return value;
}

void readNumber(pugi::xml_attribute attribute, double& target) {
  if (auto value = number(attribute.value())) target = *value;
}

void readPercent(pugi::xml_attribute attribute, double& target) {
  std::string_view text = attribute.value();
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  if (auto value = number(text)) target = *value;
}

void readFlag(pugi::xml_attribute attribute, bool& target) {
  const std::string_view text = attribute.value();
  if (text == "true") target = true;
  if (text == "false") target = false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "transparent" (empty result); anything else leaves the target as it is.
void readColor(pugi::xml_attribute attribute, std::optional<Color>& target) {
  const std::string_view text = attribute.value();
  if (text == "transparent") {
    target.reset();
    return;
  }
  if (text.size() != 7 || text[0] != '#') return;
  double components[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = hexDigit(text[static_cast<std::size_t>(2 + 2 * i)]);
    if (high < 0 || low < 0) return;
    components[i] = (high * 16 + low) / 255.0;
  }
  target = Color{components[0], components[1], components[2]};
}

TextAlign alignFrom(std::string_view text, TextAlign fallback) {
  if (text == "start") return TextAlign::Start;
  if (text == "end") return TextAlign::End;
  if (text == "left") return TextAlign::Left;
  if (text == "right") return TextAlign::Right;
  if (text == "center") return TextAlign::Center;
  if (text == "justify") return TextAlign::Justify;
  return fallback;
}

// Stops written as alignment letter and position, separated by spaces: "s381.9765625 e500".
std::vector<TabStop> tabStopsFrom(std::string_view text) {
  std::vector<TabStop> stops;
  while (!text.empty()) {
    const auto space = text.find(' ');
    std::string_view stop = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (stop.empty()) continue;
    TabStop tab;
    switch (stop.front()) {
      case 's':
        tab.alignment = TabAlignment::Start;
        stop.remove_prefix(1);
        break;
      case 'c':
        tab.alignment = TabAlignment::Center;
        stop.remove_prefix(1);
        break;
      case 'e':
        tab.alignment = TabAlignment::End;
        stop.remove_prefix(1);
        break;
      case 'd':
        tab.alignment = TabAlignment::Decimal;
        stop.remove_prefix(1);
        break;
      default:
        break;
    }
    if (const auto bar = stop.find('|'); bar != std::string_view::npos) stop = stop.substr(0, bar);
    if (auto position = number(stop)) {
      tab.position = *position;
      stops.push_back(tab);
    }
  }
  return stops;
}

std::string textOf(pugi::xml_node span) {
  std::string text;
  for (pugi::xml_node child : span.children()) {
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      text += child.value();
  }
  return text;
}

Run readRun(pugi::xml_node span, const FlowSettings& flow) {
  Run run;
  run.locale = flow.locale;
  for (pugi::xml_attribute attribute : span.attributes()) {
    const std::string_view key = attribute.name();
    const std::string_view value = attribute.value();
    if (key == "backgroundAlpha")
      readNumber(attribute, run.backgroundAlpha);
    else if (key == "backgroundColor")
      readColor(attribute, run.backgroundColor);
    else if (key == "color")
      readColor(attribute, run.color);
    else if (key == "fontFamily")
      run.fontFamily = value;
    else if (key == "fontSize")
      readNumber(attribute, run.fontSize);
    else if (key == "fontStyle")
      run.italic = value == "italic";
    else if (key == "fontWeight")
      run.bold = value == "bold";
    else if (key == "kerning")
      run.kerning = value != "off";
    else if (key == "lineHeight")
      readPercent(attribute, run.lineHeightPercent);
    else if (key == "lineThrough")
      readFlag(attribute, run.lineThrough);
    else if (key == "locale")
      run.locale = value;
    else if (key == "textAlpha")
      readNumber(attribute, run.textAlpha);
    else if (key == "textDecoration")
      run.underline = value == "underline";
    else if (key == "textRotation")
      run.textRotation = value;
    else if (key == "trackingRight")
      readPercent(attribute, run.trackingRightPercent);
  }
  run.text = textOf(span);
  return run;
}

Paragraph readParagraph(pugi::xml_node p, const FlowSettings& flow) {
  Paragraph paragraph;
  for (pugi::xml_attribute attribute : p.attributes()) {
    const std::string_view key = attribute.name();
    const std::string_view value = attribute.value();
    if (key == "direction") {
      paragraph.direction = value == "rtl" ? Direction::RightToLeft : Direction::LeftToRight;
    } else if (key == "paragraphEndIndent") {
      readNumber(attribute, paragraph.endIndent);
    } else if (key == "paragraphSpaceAfter") {
      readNumber(attribute, paragraph.spaceAfter);
    } else if (key == "paragraphSpaceBefore") {
      readNumber(attribute, paragraph.spaceBefore);
    } else if (key == "paragraphStartIndent") {
      readNumber(attribute, paragraph.startIndent);
    } else if (key == "tabStops") {
      paragraph.tabStops = tabStopsFrom(value);
    } else if (key == "textAlign") {
      paragraph.textAlign = alignFrom(value, paragraph.textAlign);
    } else if (key == "textAlignLast") {
      paragraph.textAlignLast = alignFrom(value, paragraph.textAlignLast);
    } else if (key == "textIndent") {
      readNumber(attribute, paragraph.textIndent);
    } else if (key == "textJustify") {
      paragraph.textJustify =
          value == "distribute" ? TextJustify::Distribute : TextJustify::InterWord;
    }
  }
  for (pugi::xml_node span : p.children()) {
    if (span.type() == pugi::node_element && localName(span) == "span") {
      paragraph.runs.push_back(readRun(span, flow));
    }
  }
  return paragraph;
}

}  // namespace

TextModel readModel(const markup::Document& document) {
  TextModel model;
  const pugi::xml_node container = document.root();
  readNumber(container.attribute("paddingLeft"), model.container.paddingLeft);
  readNumber(container.attribute("paddingTop"), model.container.paddingTop);
  readNumber(container.attribute("paddingRight"), model.container.paddingRight);
  readNumber(container.attribute("paddingBottom"), model.container.paddingBottom);

  const pugi::xml_node flow =
      container.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
  model.flow.locale = flow.attribute("locale").value();
  for (pugi::xml_node p : flow.children()) {
    if (p.type() == pugi::node_element && localName(p) == "p") {
      model.paragraphs.push_back(readParagraph(p, model.flow));
    }
  }
  return model;
}

}  // namespace rt::text
