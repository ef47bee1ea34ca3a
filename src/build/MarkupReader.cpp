#include "build/MarkupReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <span>
#include <stdexcept>

#include <pugixml.hpp>

#include "runtime/text/engine/MarkupSchema.h"
#include "text/EmbeddedFonts.h"

namespace guide {
namespace {

using rt::text::isDecimal;
using rt::text::MarkupKey;
using rt::text::MarkupLevel;
using rt::text::ValueRule;

// How the guide narrows what the markup allows for a key.
enum class Form {
  Rule,        // any value of the key's rule in the markup schema
  Words,       // one of the rule's words: the values the guide uses
  Percentage,  // a percentage with two decimals, or one of the two long forms in use
  TabStop,     // one start stop
  FontSize,    // a size the guide lays out
};

using W = std::array<std::string_view, 4>;

// The guide's house rules, layered on the markup schema: which keys every element writes and
// which values it uses. A schema key without a rule here may be written, with any value of its
// rule; the namespace declaration is the guide's own and has no schema key.
struct HouseRule {
  MarkupLevel level;
  std::string_view key;
  bool optional;
  Form form;
  W words = {};

  std::span<const std::string_view> allowed() const {
    const auto end = std::find(words.begin(), words.end(), std::string_view{});
    return {words.begin(), end};
  }
};

constexpr std::string_view kNamespaceKey = "xmlns";

using L = MarkupLevel;

// Fixed in every document: the container's and the flow's settings.
constexpr HouseRule fixed(L level, std::string_view key, std::string_view value) {
  return {level, key, false, Form::Words, W{value}};
}

const std::array<HouseRule, 51> kHouseRules{{
    fixed(L::Container, "type", "Paragraph"),
    fixed(L::Container, "editPolicy", "readOnly"),
    fixed(L::Container, "columnCount", "1"),
    fixed(L::Container, "columnGap", "20"),
    fixed(L::Container, "verticalAlign", "top"),
    fixed(L::Container, "firstBaselineOffset", "auto"),
    fixed(L::Container, "paddingLeft", "2"),
    fixed(L::Container, "paddingTop", "2"),
    fixed(L::Container, "paddingRight", "2"),
    fixed(L::Container, "paddingBottom", "2"),
    fixed(L::Container, "background", "false"),
    fixed(L::Container, "backgroundColor", "#ffffff"),
    fixed(L::Container, "backgroundAlpha", "1"),
    fixed(L::Container, "border", "false"),
    fixed(L::Container, "borderColor", "#000000"),
    fixed(L::Container, "borderAlpha", "1"),
    fixed(L::Container, "borderWidth", "1"),
    fixed(L::Container, "paddingLock", "false"),
    fixed(L::Container, "multiline", "true"),
    fixed(L::Container, "antiAliasType", "normal"),
    fixed(L::Container, "embedFonts", "true"),
    fixed(L::Flow, "blockProgression", "tb"),
    fixed(L::Flow, "locale", "en_AE"),
    fixed(L::Flow, "whiteSpaceCollapse", "preserve"),
    fixed(L::Flow, "version", "2.0.0"),
    fixed(L::Flow, kNamespaceKey, kMarkupNamespace),
    {L::Paragraph, "direction", false, Form::Words, W{"ltr"}},
    {L::Paragraph, "paragraphEndIndent", false, Form::Rule},
    {L::Paragraph, "paragraphSpaceAfter", false, Form::Rule},
    {L::Paragraph, "paragraphSpaceBefore", false, Form::Rule},
    {L::Paragraph, "paragraphStartIndent", false, Form::Rule},
    {L::Paragraph, "tabStops", true, Form::TabStop},
    {L::Paragraph, "textAlign", false, Form::Words, W{"end", "justify", "start", "center"}},
    {L::Paragraph, "textAlignLast", false, Form::Words, W{"start", "end", "center"}},
    {L::Paragraph, "textIndent", false, Form::Rule},
    {L::Paragraph, "textJustify", false, Form::Rule},
    {L::Run, "backgroundAlpha", true, Form::Rule},
    {L::Run, "backgroundColor", true, Form::Rule},
    {L::Run, "color", false, Form::Rule},
    {L::Run, "fontFamily", false, Form::Words, W{Font_5.family, Font_6.family}},
    {L::Run, "fontSize", false, Form::FontSize},
    {L::Run, "fontStyle", false, Form::Words, W{"normal"}},
    {L::Run, "fontWeight", false, Form::Words, W{"bold"}},
    {L::Run, "kerning", false, Form::Words, W{"auto"}},
    {L::Run, "lineHeight", false, Form::Percentage},
    {L::Run, "lineThrough", true, Form::Rule},
    {L::Run, "locale", true, Form::Words, W{"en_AE"}},
    {L::Run, "textAlpha", false, Form::Rule},
    {L::Run, "textDecoration", true, Form::Rule},
    {L::Run, "textRotation", false, Form::Words, W{"auto"}},
    {L::Run, "trackingRight", false, Form::Percentage},
}};

// One key as the strict reader checks it: the schema's row, if any, with the house rule on it.
struct KeyCheck {
  std::string_view key;
  const MarkupKey* schema;  // null for the namespace declaration
  HouseRule house;
};

// The keys an element of the level may carry, in the order in which they stand.
std::vector<KeyCheck> keyChecks(MarkupLevel level) {
  std::vector<KeyCheck> checks;
  auto houseRule = [&](std::string_view key) {
    const auto it = std::find_if(kHouseRules.begin(), kHouseRules.end(), [&](const HouseRule& r) {
      return r.level == level && r.key == key;
    });
    return it != kHouseRules.end() ? *it : HouseRule{level, key, true, Form::Rule};
  };
  for (const MarkupKey& key : rt::text::markupKeys(level)) {
    checks.push_back({key.name, &key, houseRule(key.name)});
  }
  if (level == L::Flow) checks.push_back({kNamespaceKey, nullptr, houseRule(kNamespaceKey)});
  return checks;
}

constexpr std::size_t kMaxParagraphs = 4;
constexpr std::size_t kMaxRuns = 5;

double decimalValue(std::string_view text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string percentageProblem() {
  return "not a percentage with two decimals (\"-3.00%\"), \"115.897436%\" or \"0.000000%\"";
}

std::string tabStopProblem() { return "not a tab stop (\"s\" and a position in pixels)"; }

bool isTwoDecimalPercentage(std::string_view text) {
  if (text == "115.897436%" || text == "0.000000%") return true;
  if (text.empty() || text.back() != '%') return false;
  text.remove_suffix(1);
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const auto point = text.find('.');
  return isDecimal(text) && point != std::string_view::npos && text.size() - point - 1 == 2;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string wordList(std::span<const std::string_view> words) {
  std::string list;
  for (std::string_view word : words) {
    if (!list.empty()) list += ", ";
    list += quoted(word);
  }
  return list;
}

std::string ruleProblem(const MarkupKey& key) {
  switch (key.rule) {
    case ValueRule::Word:
      if (key.words.size() == 1) return "not " + quoted(key.words.front());
      return "not one of " + wordList(key.words);
    case ValueRule::Colour:
      return "not a colour (\"#\" and six lowercase hexadecimal digits, or \"transparent\")";
    case ValueRule::Length:
      return "not a length in pixels (a decimal number)";
    case ValueRule::FontSize:
      return "not a font size in pixels (a decimal number above 0)";
    case ValueRule::Percentage:
      return "not a percentage (a decimal number and \"%\")";
    case ValueRule::Opacity:
      return "not an opacity (a decimal from 0 to 1)";
    case ValueRule::Flag:
      return "not \"true\" or \"false\"";
    case ValueRule::TabStops:
      return "not a list of tab stops (each an alignment letter and a position in pixels)";
    case ValueRule::Name:
      return "not a name";
  }
  return "not a value of the key";
}

// What is wrong with a value, or nothing when the schema and the house rules allow it.
std::optional<std::string> valueProblem(const KeyCheck& check, std::string_view value) {
  const HouseRule& house = check.house;
  if (house.form == Form::Words) {
    const auto words = house.allowed();
    if (std::find(words.begin(), words.end(), value) != words.end()) return {};
    if (words.size() == 1) return "not " + quoted(words.front());
    return "not one of " + wordList(words);
  }
  if (check.schema && !rt::text::valueFollowsRule(*check.schema, value)) {
    if (house.form == Form::Percentage) return percentageProblem();
    if (house.form == Form::TabStop) return tabStopProblem();
    return ruleProblem(*check.schema);
  }
  switch (house.form) {
    case Form::Percentage:
      if (!isTwoDecimalPercentage(value)) return percentageProblem();
      return {};
    case Form::TabStop:
      if (value.size() < 2 || value[0] != 's' || !isDecimal(value.substr(1))) {
        return tabStopProblem();
      }
      return {};
    case Form::FontSize:
      if (decimalValue(value) < kSmallestFontSize || decimalValue(value) > kLargestFontSize) {
        return "not a size the guide lays out (" + std::to_string(kSmallestFontSize) + " to " +
               std::to_string(kLargestFontSize) + " pixels)";
      }
      return {};
    default:
      return {};
  }
}

std::size_t characterOffset(std::string_view text, std::size_t byteOffset) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++characters;
  }
  return characters;
}

class Checker {
 public:
  Checker(std::string_view name, std::string_view text) : name_(name), text_(text) {}

  MarkupReading run() {
    if (text_.empty()) {
      report("", "the document is empty");
      return std::move(reading_);
    }
    checkCharacters();
    pugi::xml_document document;
    const unsigned flags = pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi |
                           pugi::parse_declaration | pugi::parse_doctype | pugi::parse_cdata;
    const pugi::xml_parse_result result =
        document.load_buffer(text_.data(), text_.size(), flags, pugi::encoding_utf8);
    if (!result) {
      report("", std::string("the document is not well-formed: ") + result.description() +
                     " at character " + std::to_string(offsetOf(result.offset)));
      return std::move(reading_);
    }
    checkDocument(document);
    return std::move(reading_);
  }

 private:
  void report(const std::string& where, const std::string& what) {
    reading_.problems.push_back(std::string(name_) + ": " + where + what);
  }

  std::size_t offsetOf(std::ptrdiff_t byteOffset) const {
    return characterOffset(text_,
                           static_cast<std::size_t>(std::max<std::ptrdiff_t>(byteOffset, 0)));
  }

  // What the tree no longer shows: line breaks, references, markup other than elements, quotes.
  void checkCharacters() {
    auto at = [&](std::size_t byte) {
      return " at character " + std::to_string(offsetOf(static_cast<std::ptrdiff_t>(byte)));
    };
    auto startsAt = [&](std::size_t i, std::string_view token) {
      return text_.substr(i, token.size()) == token;
    };
    bool lineBreak = false;
    bool reference = false;
    bool insideTag = false;
    for (std::size_t i = 0; i < text_.size(); ++i) {
      const char c = text_[i];
      if (!lineBreak &&
          (c == '\n' || c == '\r' || startsAt(i, "\u2028") || startsAt(i, "\u2029"))) {
        report("", "the document is not one line: a line break stands" + at(i));
        lineBreak = true;
      }
      if (!reference && c == '&') {
        report("", "the document holds an entity or character reference" + at(i));
        reference = true;
      }
      if (insideTag) {
        if (c == '"') {
          const auto close = text_.find('"', i + 1);
          i = close == std::string_view::npos ? text_.size() : close;
        } else if (c == '\'') {
          report("", "an attribute value stands in single quotes" + at(i));
          i = std::min(text_.find('>', i), text_.size());
          insideTag = false;
        } else if (c == '>') {
          insideTag = false;
        }
        continue;
      }
      if (c != '<') continue;
      if (startsAt(i, "<!--")) {
        report("", "the document holds a comment" + at(i));
      } else if (startsAt(i, "<?xml ") || startsAt(i, "<?xml?")) {
        report("", "the document holds an XML declaration" + at(i));
      } else if (startsAt(i, "<?")) {
        report("", "the document holds a processing instruction" + at(i));
      } else if (startsAt(i, "<![CDATA[")) {
        report("", "the document holds a CDATA section" + at(i));
      } else if (startsAt(i, "<!")) {
        report("", "the document holds a document type declaration" + at(i));
      } else {
        insideTag = true;
      }
    }
  }

  // Nodes that the character check has reported already.
  static bool isOtherMarkup(pugi::xml_node node) {
    switch (node.type()) {
      case pugi::node_comment:
      case pugi::node_pi:
      case pugi::node_declaration:
      case pugi::node_doctype:
      case pugi::node_cdata:
        return true;
      default:
        return false;
    }
  }

  // The element children of `parent` named `expected`; reports text, other elements and prefixes.
  std::vector<pugi::xml_node> childrenNamed(pugi::xml_node parent, std::string_view expected,
                                            const std::string& where, const std::string& text,
                                            const std::string& wrongElement) {
    std::vector<pugi::xml_node> found;
    bool textReported = false;
    for (pugi::xml_node child : parent.children()) {
      if (child.type() == pugi::node_pcdata) {
        if (!textReported) report(where, text);
        textReported = true;
      } else if (child.type() == pugi::node_element) {
        if (child.name() == expected) {
          found.push_back(child);
        } else {
          report(where, "holds <" + std::string(child.name()) + ">, " + wrongElement);
        }
      }
    }
    return found;
  }

  void checkDocument(const pugi::xml_document& document) {
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : document.children()) {
      if (child.type() == pugi::node_element) elements.push_back(child);
      if (child.type() == pugi::node_pcdata)
        report("", "text stands outside the container element");
    }
    if (elements.size() != 1) {
      report("", "the document holds " + std::to_string(elements.size()) +
                     " elements at its top, not one container element");
      if (elements.empty()) return;
    }
    checkContainer(elements.front());
  }

  void checkContainer(pugi::xml_node container) {
    const std::string where = "container element: ";
    if (container.name() != kContainerElement) {
      report(where, "it is <" + std::string(container.name()) + ">, not <" +
                        std::string(kContainerElement) + ">");
    }
    checkAttributes(container, L::Container, where, "the container element");
    const auto flows =
        childrenNamed(container, kFlowElement, where, "holds text",
                      "which is not the flow element <" + std::string(kFlowElement) + ">");
    if (flows.size() != 1) {
      report(where, "holds " + std::to_string(flows.size()) + " flow elements, not one");
    }
    if (!flows.empty()) checkFlow(flows.front());
  }

  void checkFlow(pugi::xml_node flow) {
    const std::string where = "flow element: ";
    std::vector<MarkupAttribute> written =
        checkAttributes(flow, L::Flow, where, "the flow element");
    for (const MarkupAttribute& a : written) {
      if (a.key == "locale") flowLocale_ = a.value;
    }
    const auto paragraphs =
        childrenNamed(flow, rt::text::kParagraphElement, where, "holds text outside the paragraphs",
                      "which is not a paragraph <p>");
    if (paragraphs.empty() || paragraphs.size() > kMaxParagraphs) {
      report(where, "holds " + std::to_string(paragraphs.size()) + " paragraphs, not 1 to " +
                        std::to_string(kMaxParagraphs));
    }
    for (std::size_t i = 0; i < paragraphs.size(); ++i) checkParagraph(paragraphs[i], i + 1);
  }

  void checkParagraph(pugi::xml_node p, std::size_t number) {
    const std::string where = "paragraph " + std::to_string(number) + ": ";
    MarkupParagraph paragraph;
    paragraph.settings = checkAttributes(p, L::Paragraph, where, "a paragraph");
    const auto runs = childrenNamed(p, rt::text::kRunElement, where, "holds text outside the runs",
                                    "which is not a run <span>");
    if (runs.empty() || runs.size() > kMaxRuns) {
      report(where, "holds " + std::to_string(runs.size()) + " runs, not 1 to " +
                        std::to_string(kMaxRuns));
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
      paragraph.runs.push_back(checkRun(runs[i], "paragraph " + std::to_string(number) + ", run " +
                                                     std::to_string(i + 1) + ": "));
    }
    reading_.facts.paragraphs.push_back(std::move(paragraph));
  }

  MarkupRun checkRun(pugi::xml_node span, const std::string& where) {
    MarkupRun run;
    run.written = checkAttributes(span, L::Run, where, "a run");
    for (pugi::xml_node child : span.children()) {
      if (child.type() == pugi::node_pcdata) {
        run.text += child.value();
      } else if (child.type() == pugi::node_element) {
        report(where, "holds <" + std::string(child.name()) + ">; a run holds text only");
      }
    }
    for (const MarkupKey& key : rt::text::markupKeys(L::Run)) {
      auto it = std::find_if(run.written.begin(), run.written.end(),
                             [&](const MarkupAttribute& a) { return a.key == key.name; });
      const std::string_view fallback = key.defaultFromFlow ? flowLocale_ : key.defaultValue;
      run.effective.push_back(
          {std::string(key.name), std::string(it != run.written.end() ? it->value : fallback)});
    }
    return run;
  }

  // Checks names, order, presence and value forms; returns the attributes as written.
  std::vector<MarkupAttribute> checkAttributes(pugi::xml_node node, MarkupLevel markupLevel,
                                               const std::string& where, const std::string& level) {
    const std::vector<KeyCheck> rules = keyChecks(markupLevel);
    const std::size_t N = rules.size();
    std::vector<MarkupAttribute> written;
    std::vector<bool> seen(N);
    std::size_t highestRank = 0;
    std::string highestKey;
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string key = attribute.name();
      const std::string value = attribute.value();
      written.push_back({key, value});
      auto rule =
          std::find_if(rules.begin(), rules.end(), [&](const KeyCheck& s) { return s.key == key; });
      if (rule == rules.end()) {
        report(where, "attribute " + quoted(key) + " is not a key of " + level);
        continue;
      }
      const auto rank = static_cast<std::size_t>(rule - rules.begin());
      if (seen[rank]) {
        report(where, "attribute " + quoted(key) + " stands twice");
        continue;
      }
      seen[rank] = true;
      if (!highestKey.empty() && rank < highestRank) {
        report(where, "attribute " + quoted(highestKey) + " stands before " + quoted(key));
      } else {
        highestRank = rank;
        highestKey = key;
      }
      if (auto problem = valueProblem(*rule, value)) {
        report(where, "attribute " + quoted(key) + " is " + quoted(value) + ", " + *problem);
      }
    }
    for (std::size_t i = 0; i < N; ++i) {
      if (seen[i] || rules[i].house.optional) continue;
      if (rules[i].key == kNamespaceKey) {
        report(where, "does not declare the namespace " + quoted(kMarkupNamespace));
      } else {
        report(where, "attribute " + quoted(rules[i].key) + " is missing");
      }
    }
    return written;
  }

  std::string_view name_;
  std::string_view text_;
  std::string flowLocale_ = std::string(rt::text::defaultFlow().locale);
  MarkupReading reading_;
};

}  // namespace

bool MarkupRun::writes(std::string_view key) const {
  return std::any_of(written.begin(), written.end(),
                     [&](const MarkupAttribute& a) { return a.key == key; });
}

std::string_view MarkupRun::value(std::string_view key) const {
  auto it = std::find_if(effective.begin(), effective.end(),
                         [&](const MarkupAttribute& a) { return a.key == key; });
  return it == effective.end() ? std::string_view{} : std::string_view(it->value);
}

std::string_view MarkupParagraph::setting(std::string_view key) const {
  auto it = std::find_if(settings.begin(), settings.end(),
                         [&](const MarkupAttribute& a) { return a.key == key; });
  return it == settings.end() ? std::string_view{} : std::string_view(it->value);
}

std::string MarkupParagraph::text() const {
  std::string joined;
  for (const MarkupRun& run : runs) joined += run.text;
  return joined;
}

MarkupReading readMarkup(std::string_view documentName, std::string_view text) {
  return Checker(documentName, text).run();
}

MarkupFacts readMarkupOrThrow(std::string_view documentName, std::string_view text) {
  MarkupReading reading = readMarkup(documentName, text);
  if (!reading.ok()) {
    std::string message;
    for (const std::string& problem : reading.problems) {
      if (!message.empty()) message += '\n';
      message += problem;
    }
    throw std::runtime_error(message);
  }
  return std::move(reading.facts);
}

}  // namespace guide
