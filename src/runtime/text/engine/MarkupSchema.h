#pragma once

#include <span>
#include <string_view>

#include "runtime/text/engine/TextModel.h"

namespace rt::text {

// The keys of the rich-text markup: one table that the engine's reader (ModelReader) and every
// stricter reader built on it share. A key's row says at which level it stands, the form of its
// value, the value an element that leaves it out has, and where that value lands in the text
// model. The rows of a level stand in the order in which documents write them.

enum class MarkupLevel { Container, Flow, Paragraph, Run };

// The element names of the two inner levels; the container and the flow are found by position.
inline constexpr std::string_view kParagraphElement = "p";
inline constexpr std::string_view kRunElement = "span";

enum class ValueRule {
  Word,        // one of the key's words
  Colour,      // "#" and six lowercase hexadecimal digits, or "transparent"
  Length,      // pixels: a decimal number, zero or more
  FontSize,    // pixels: a decimal number above zero
  Percentage,  // a decimal number, possibly negative, and "%"
  Opacity,     // a decimal from 0 to 1
  Flag,        // "true" or "false"
  TabStops,    // stops separated by spaces, each an alignment letter and a position: "s381.97"
  Name,        // any text: a font family, a locale
};

// The part of the model that one element's keys land in; only the member of the key's level is
// set.
struct ModelSlot {
  ContainerSettings* container = nullptr;
  FlowSettings* flow = nullptr;
  Paragraph* paragraph = nullptr;
  Run* run = nullptr;
};

struct MarkupKey {
  MarkupLevel level;
  std::string_view name;
  ValueRule rule;
  std::span<const std::string_view> words;  // ValueRule::Word: every value the format knows
  std::string_view defaultValue;            // what an element that leaves the key out has
  bool defaultFromFlow;                     // the default is the flow's value of the same key
  // Stores a written value in the model; a value that does not parse leaves the model as it
  // was. Null for a key that changes nothing the engine lays out or draws.
  void (*land)(const ModelSlot& slot, std::string_view value);
};

// Every key of the markup, level by level.
std::span<const MarkupKey> markupKeys();
// The keys of one level, in their written order.
std::span<const MarkupKey> markupKeys(MarkupLevel level);
// The key of that name at that level, or null.
const MarkupKey* findMarkupKey(MarkupLevel level, std::string_view name);

// Whether a value has the form of its key's rule.
bool valueFollowsRule(const MarkupKey& key, std::string_view value);
// Whether `text` is written as the format writes numbers: digits, optionally a point and digits
// ("0", "45", "381.9765625").
bool isDecimal(std::string_view text);

// The model's parts as an element that writes no key has them.
ContainerSettings defaultContainer();
FlowSettings defaultFlow();
Paragraph defaultParagraph();
Run defaultRun(const FlowSettings& flow);

}  // namespace rt::text
