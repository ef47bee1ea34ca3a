/*
 * Describes the rich-text markup as one table and turns attribute strings into text model values
 * through it. A row ties a level and a name to a value rule, a default and a landing function that
 * writes into the ModelSlot it is handed. The default functions send a level's default strings
 * through the same landing functions as written values, so a reader builds a part from its
 * defaults first and lands the written keys over them. Landing is lenient, while valueFollowsRule
 * checks the strict form separately and changes nothing.
 */
#include "runtime/text/engine/MarkupSchema.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace rt::text {
namespace {

// Reads the number at the start of the text and ignores what follows it, so "12px" gives 12, while
// "px" and the empty text give none. std::from_chars does not depend on the locale, takes a
// leading minus but no leading plus or space, and reports a value that a double cannot hold as an
// error, which gives none too.
std::optional<double> number(std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || rest == text.data()) return std::nullopt;
  return value;
}

void landNumber(std::string_view text, double& target) {
  if (auto value = number(text)) target = *value;
}

// The result stays in percent: "120%" lands as 120, not 1.2. The percent sign is optional here, so
// "120" lands the same.
void landPercent(std::string_view text, double& target) {
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  if (auto value = number(text)) target = *value;
}

void landFlag(std::string_view text, bool& target) {
  if (text == "true") target = true;
  if (text == "false") target = false;
}

// Takes capitals too, so "#FF8000" lands as a colour although isColour refuses it. The -1 tells a
// bad character from the digit 0.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "transparent" (empty result); anything else leaves the target as it is.
void landColor(std::string_view text, std::optional<Color>& target) {
  if (text == "transparent") {
    target.reset();
    return;
  }
  if (text.size() != 7 || text[0] != '#') return;
  double components[3];
  for (int i = 0; i < 3; ++i) {
    const int high = hexDigit(text[static_cast<std::size_t>(1 + 2 * i)]);
    const int low = hexDigit(text[static_cast<std::size_t>(2 + 2 * i)]);
    // The target is written only after all six digits are read, so a bad digit in the last pair
    // cannot leave a half-changed colour.
    if (high < 0 || low < 0) return;
    // Two digits make 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, which becomes about
    // 0.502.
    components[i] = (high * 16 + low) / 255.0;
  }
  target = Color{components[0], components[1], components[2]};
}

// An unknown word matches no line and the alignment stays as it was. A word added to kAlignments
// needs a line here as well, or it would pass the rule and change nothing.
void landAlign(std::string_view text, TextAlign& target) {
  if (text == "start") target = TextAlign::Start;
  if (text == "end") target = TextAlign::End;
  if (text == "left") target = TextAlign::Left;
  if (text == "right") target = TextAlign::Right;
  if (text == "center") target = TextAlign::Center;
  if (text == "justify") target = TextAlign::Justify;
}

std::optional<TabAlignment> tabAlignment(char letter) {
  switch (letter) {
    case 's':
      return TabAlignment::Start;
    case 'c':
      return TabAlignment::Center;
    case 'e':
      return TabAlignment::End;
    case 'd':
      return TabAlignment::Decimal;
    default:
      return std::nullopt;
  }
}

// Stops written as alignment letter and position, separated by spaces: "s381.9765625 e500". A
// stop without a letter aligns at its start; a decimal stop may name its character after "|".
std::vector<TabStop> tabStopsFrom(std::string_view text) {
  std::vector<TabStop> stops;
  while (!text.empty()) {
    const auto space = text.find(' ');
    std::string_view stop = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (stop.empty()) continue;
    TabStop tab;
    // For "s381.9765625 e500" the first pass gives Start at 381.9765625 and the second End at 500.
    // A stop such as "45" begins with no known letter, so it keeps the alignment of a new TabStop
    // and is read whole as a position.
    if (auto alignment = tabAlignment(stop.front())) {
      tab.alignment = *alignment;
      stop.remove_prefix(1);
    }
    // The bar and the character after it are dropped: "d120|," gives a decimal stop at 120, and
    // the TabStop receives no character.
    if (const auto bar = stop.find('|'); bar != std::string_view::npos) stop = stop.substr(0, bar);
    if (auto position = number(stop)) {
      tab.position = *position;
      stops.push_back(tab);
    }
  }
  return stops;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isColour(std::string_view text) {
  if (text == "transparent") return true;
  return text.size() == 7 && text[0] == '#' &&
         std::all_of(text.begin() + 1, text.end(),
                     [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); });
}

// The strict counterpart of tabStopsFrom: each stop needs a letter and an unsigned decimal. "45",
// "s-3", "d120|," and a doubled space between stops all fail here, though tabStopsFrom copes with
// them.
bool isTabStops(std::string_view text) {
  if (text.empty()) return false;
  while (!text.empty()) {
    const auto space = text.find(' ');
    const std::string_view stop = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
    if (stop.size() < 2 || !tabAlignment(stop.front()) || !isDecimal(stop.substr(1))) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 2> kDirections{"ltr", "rtl"};
constexpr std::array<std::string_view, 6> kAlignments{"start", "end",    "left",
                                                      "right", "center", "justify"};
constexpr std::array<std::string_view, 2> kJustifications{"interWord", "distribute"};
constexpr std::array<std::string_view, 2> kFontStyles{"normal", "italic"};
constexpr std::array<std::string_view, 2> kFontWeights{"normal", "bold"};
// "auto" and "on" land alike: only "off" turns a run's kerning off.
constexpr std::array<std::string_view, 3> kKerning{"auto", "on", "off"};
constexpr std::array<std::string_view, 2> kDecorations{"none", "underline"};
constexpr std::array<std::string_view, 5> kRotations{"auto", "rotate0", "rotate90", "rotate180",
                                                     "rotate270"};
constexpr std::array<std::string_view, 1> kTypes{"Paragraph"};
constexpr std::array<std::string_view, 3> kEditPolicies{"readOnly", "readSelect", "readWrite"};
constexpr std::array<std::string_view, 3> kVerticalAligns{"top", "middle", "bottom"};
constexpr std::array<std::string_view, 1> kBaselineOffsets{"auto"};
constexpr std::array<std::string_view, 2> kAntiAliasTypes{"normal", "advanced"};
constexpr std::array<std::string_view, 2> kProgressions{"tb", "rl"};
constexpr std::array<std::string_view, 2> kCollapses{"preserve", "collapse"};
constexpr std::array<std::string_view, 1> kVersions{"2.0.0"};

using L = MarkupLevel;
using V = ValueRule;
constexpr std::span<const std::string_view> kNoWords;

// Keys that the engine does not read: the container's frame and editing settings, the flow's
// fixed layout settings.
constexpr MarkupKey unread(L level, std::string_view name, V rule,
                           std::span<const std::string_view> words, std::string_view value) {
  // With a null landing function the key is still found by findMarkupKey and checked by
  // valueFollowsRule, but neither its default nor a written value reaches the model.
  return {level, name, rule, words, value, false, nullptr};
}

// The rows of one level must stay next to each other, since markupKeys(level) takes a single
// stretch and would miss rows placed further down. The size is written out: a row too many does
// not compile, but a row too few leaves an empty one at the end, so change the number with the
// rows. Each default must be readable by its own row's landing function.
const std::array<MarkupKey, 50> kKeys{{
    unread(L::Container, "type", V::Word, kTypes, "Paragraph"),
    unread(L::Container, "editPolicy", V::Word, kEditPolicies, "readOnly"),
    unread(L::Container, "columnCount", V::Length, kNoWords, "1"),
    unread(L::Container, "columnGap", V::Length, kNoWords, "20"),
    unread(L::Container, "verticalAlign", V::Word, kVerticalAligns, "top"),
    unread(L::Container, "firstBaselineOffset", V::Word, kBaselineOffsets, "auto"),
    {L::Container, "paddingLeft", V::Length, kNoWords, "2", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.container->paddingLeft); }},
    {L::Container, "paddingTop", V::Length, kNoWords, "2", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.container->paddingTop); }},
    {L::Container, "paddingRight", V::Length, kNoWords, "2", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.container->paddingRight); }},
    {L::Container, "paddingBottom", V::Length, kNoWords, "2", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.container->paddingBottom); }},
    unread(L::Container, "background", V::Flag, kNoWords, "false"),
    unread(L::Container, "backgroundColor", V::Colour, kNoWords, "#ffffff"),
    unread(L::Container, "backgroundAlpha", V::Opacity, kNoWords, "1"),
    unread(L::Container, "border", V::Flag, kNoWords, "false"),
    unread(L::Container, "borderColor", V::Colour, kNoWords, "#000000"),
    unread(L::Container, "borderAlpha", V::Opacity, kNoWords, "1"),
    unread(L::Container, "borderWidth", V::Length, kNoWords, "1"),
    unread(L::Container, "paddingLock", V::Flag, kNoWords, "false"),
    unread(L::Container, "multiline", V::Flag, kNoWords, "true"),
    unread(L::Container, "antiAliasType", V::Word, kAntiAliasTypes, "normal"),
    unread(L::Container, "embedFonts", V::Flag, kNoWords, "true"),

    unread(L::Flow, "blockProgression", V::Word, kProgressions, "tb"),
    {L::Flow, "locale", V::Name, kNoWords, "", false,
     [](const ModelSlot& s, std::string_view v) { s.flow->locale = v; }},
    unread(L::Flow, "whiteSpaceCollapse", V::Word, kCollapses, "preserve"),
    unread(L::Flow, "version", V::Word, kVersions, "2.0.0"),

    {L::Paragraph, "direction", V::Word, kDirections, "ltr", false,
     [](const ModelSlot& s, std::string_view v) {
       // Any word but "rtl" means left to right, so an unknown word sets the default rather than
       // being ignored. Other rows that land through one comparison, such as fontWeight, do the
       // same.
       s.paragraph->direction = v == "rtl" ? Direction::RightToLeft : Direction::LeftToRight;
     }},
    {L::Paragraph, "paragraphEndIndent", V::Length, kNoWords, "0", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.paragraph->endIndent); }},
    {L::Paragraph, "paragraphSpaceAfter", V::Length, kNoWords, "0", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.paragraph->spaceAfter); }},
    {L::Paragraph, "paragraphSpaceBefore", V::Length, kNoWords, "0", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.paragraph->spaceBefore); }},
    {L::Paragraph, "paragraphStartIndent", V::Length, kNoWords, "0", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.paragraph->startIndent); }},
    {L::Paragraph, "tabStops", V::TabStops, kNoWords, "", false,
     [](const ModelSlot& s, std::string_view v) { s.paragraph->tabStops = tabStopsFrom(v); }},
    {L::Paragraph, "textAlign", V::Word, kAlignments, "start", false,
     [](const ModelSlot& s, std::string_view v) { landAlign(v, s.paragraph->textAlign); }},
    {L::Paragraph, "textAlignLast", V::Word, kAlignments, "start", false,
     [](const ModelSlot& s, std::string_view v) { landAlign(v, s.paragraph->textAlignLast); }},
    {L::Paragraph, "textIndent", V::Length, kNoWords, "0", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.paragraph->textIndent); }},
    {L::Paragraph, "textJustify", V::Word, kJustifications, "interWord", false,
     [](const ModelSlot& s, std::string_view v) {
       s.paragraph->textJustify =
           v == "distribute" ? TextJustify::Distribute : TextJustify::InterWord;
     }},

    {L::Run, "backgroundAlpha", V::Opacity, kNoWords, "1", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.run->backgroundAlpha); }},
    {L::Run, "backgroundColor", V::Colour, kNoWords, "transparent", false,
     [](const ModelSlot& s, std::string_view v) { landColor(v, s.run->backgroundColor); }},
    {L::Run, "color", V::Colour, kNoWords, "#000000", false,
     [](const ModelSlot& s, std::string_view v) { landColor(v, s.run->color); }},
    {L::Run, "fontFamily", V::Name, kNoWords, "", false,
     [](const ModelSlot& s, std::string_view v) { s.run->fontFamily = v; }},
    {L::Run, "fontSize", V::FontSize, kNoWords, "12", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.run->fontSize); }},
    {L::Run, "fontStyle", V::Word, kFontStyles, "normal", false,
     [](const ModelSlot& s, std::string_view v) { s.run->italic = v == "italic"; }},
    {L::Run, "fontWeight", V::Word, kFontWeights, "normal", false,
     [](const ModelSlot& s, std::string_view v) { s.run->bold = v == "bold"; }},
    {L::Run, "kerning", V::Word, kKerning, "auto", false,
     [](const ModelSlot& s, std::string_view v) { s.run->kerning = v != "off"; }},
    {L::Run, "lineHeight", V::Percentage, kNoWords, "120%", false,
     [](const ModelSlot& s, std::string_view v) { landPercent(v, s.run->lineHeightPercent); }},
    {L::Run, "lineThrough", V::Flag, kNoWords, "false", false,
     [](const ModelSlot& s, std::string_view v) { landFlag(v, s.run->lineThrough); }},
    {L::Run, "locale", V::Name, kNoWords, "", true,
     [](const ModelSlot& s, std::string_view v) { s.run->locale = v; }},
    {L::Run, "textAlpha", V::Opacity, kNoWords, "1", false,
     [](const ModelSlot& s, std::string_view v) { landNumber(v, s.run->textAlpha); }},
    {L::Run, "textDecoration", V::Word, kDecorations, "none", false,
     [](const ModelSlot& s, std::string_view v) { s.run->underline = v == "underline"; }},
    {L::Run, "textRotation", V::Word, kRotations, "auto", false,
     [](const ModelSlot& s, std::string_view v) { s.run->textRotation = v; }},
    {L::Run, "trackingRight", V::Percentage, kNoWords, "0%", false,
     [](const ModelSlot& s, std::string_view v) { landPercent(v, s.run->trackingRightPercent); }},
}};

// Only the slot member of the given level is filled, so a row's landing function must write to the
// member of its own level; another one would be a null pointer.
void landDefaults(MarkupLevel level, const ModelSlot& slot, const FlowSettings* flow) {
  for (const MarkupKey& key : markupKeys(level)) {
    if (!key.land) continue;
    // Only the run's locale takes its default from the flow: where the flow's locale is "de", a
    // run without one gets "de". With a null flow the row's own string lands.
    key.land(slot, key.defaultFromFlow && flow ? flow->locale : key.defaultValue);
  }
}

}  // namespace

// A sign, an exponent, ".5", "5." and the empty text all fail, though number() would read some of
// them. In "1.2.3" the fraction is "2.3", whose point is no digit, so that fails too.
bool isDecimal(std::string_view text) {
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), isDigit)) return false;
  if (point == std::string_view::npos) return true;
  const std::string_view fraction = text.substr(point + 1);
  return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), isDigit);
}

std::span<const MarkupKey> markupKeys() { return kKeys; }

std::span<const MarkupKey> markupKeys(MarkupLevel level) {
  const auto first = std::find_if(kKeys.begin(), kKeys.end(),
                                  [&](const MarkupKey& key) { return key.level == level; });
  // The search goes on from the level's first row to the first row of another level. For Flow it
  // starts after the 21 container rows and stops at "direction", which leaves four rows.
  const auto last =
      std::find_if(first, kKeys.end(), [&](const MarkupKey& key) { return key.level != level; });
  return {first, last};
}

// The level is part of the lookup because names repeat: "locale" stands at Flow and at Run with
// different landing functions. Names must match exactly, case included. The pointer leads into the
// constant table, so the caller does not own it.
const MarkupKey* findMarkupKey(MarkupLevel level, std::string_view name) {
  const auto keys = markupKeys(level);
  const auto it = std::find_if(keys.begin(), keys.end(),
                               [&](const MarkupKey& key) { return key.name == name; });
  return it == keys.end() ? nullptr : &*it;
}

bool valueFollowsRule(const MarkupKey& key, std::string_view value) {
  switch (key.rule) {
    case ValueRule::Word:
      return std::find(key.words.begin(), key.words.end(), value) != key.words.end();
    case ValueRule::Colour:
      return isColour(value);
    case ValueRule::Length:
      return isDecimal(value);
    case ValueRule::FontSize:
      // isDecimal admits "0" and "0.0", so the value is compared as well. A number too large for a
      // double gives none, counts as 0 and is refused.
      return isDecimal(value) && number(value).value_or(0) > 0;
    case ValueRule::Percentage: {
      if (value.empty() || value.back() != '%') return false;
      value.remove_suffix(1);
      // One minus is taken off because isDecimal knows no sign: "-12.5%" is checked as "12.5",
      // while "--5%" still fails.
      if (!value.empty() && value.front() == '-') value.remove_prefix(1);
      return isDecimal(value);
    }
    case ValueRule::Opacity:
      // isDecimal has already ruled out negatives, so the upper bound is enough. A number that
      // cannot be read counts as 2 and is refused.
      return isDecimal(value) && number(value).value_or(2) <= 1;
    case ValueRule::Flag:
      return value == "true" || value == "false";
    case ValueRule::TabStops:
      return isTabStops(value);
    case ValueRule::Name:
      return true;
  }
  return false;
}

ContainerSettings defaultContainer() {
  ContainerSettings container;
  landDefaults(MarkupLevel::Container, {.container = &container}, nullptr);
  return container;
}

FlowSettings defaultFlow() {
  FlowSettings flow;
  landDefaults(MarkupLevel::Flow, {.flow = &flow}, nullptr);
  return flow;
}

Paragraph defaultParagraph() {
  Paragraph paragraph;
  landDefaults(MarkupLevel::Paragraph, {.paragraph = &paragraph}, nullptr);
  return paragraph;
}

// Pass the flow after its written keys have landed: the locale is copied from it here, and later
// changes to the flow do not reach the run.
Run defaultRun(const FlowSettings& flow) {
  Run run;
  landDefaults(MarkupLevel::Run, {.run = &run}, &flow);
  return run;
}

}  // namespace rt::text
