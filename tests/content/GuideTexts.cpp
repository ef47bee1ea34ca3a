#include "GuideTexts.h"

#include <algorithm>
#include <charconv>

namespace audit {
namespace {

int finalNumber(std::string_view className) {
  int number = 0;
  const auto digits = className.substr(className.rfind('_') + 1);
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// The about section's classes, as their code registers their blocks; their texts and boxes come
// from about.txt.
std::vector<TextClassFacts> aboutClasses() {
  const auto S = kStaticService, F = kFieldService;
  const std::vector<std::string> font5{std::string(kFont5)};
  return {
      {"mviarrmspelum_11", F, {{S, "__id0_", 1, 1, false}}, std::nullopt, 1, font5, false},
      {"mvidar_305",
       F,
       {{F, "textField_4", 8, 15, true},
        {S, "__id134_", 8, 14, true},
        {S, "__id135_", 15, 15, true}},
       15,
       0,
       font5,
       false},
      {"mvimatninterdar_308",
       S,
       {{S, "__id136_", 1, 1, false}, {S, "__id137_", 1, 1, false}},
       std::nullopt,
       1,
       font5,
       false},
      {"Symbol1_309", S, {{S, "__id138_", 1, 1, false}}, std::nullopt, 1, font5, false},
      {"zekfgh_310",
       F,
       {{F, "fka", 1, 1, false}, {F, "textField_5", 1, 1, false}},
       std::nullopt,
       1,
       font5,
       false},
      {"Symbol1jhgf_311",
       S,
       {{S, "__id139_", 1, -1, false},
        {S, "__id139_", 2, -1, false},
        {S, "__id139_", 3, -1, false}},
       std::nullopt,
       4,
       font5,
       false},
  };
}

TextClassFacts factsOf(const guide::CatalogueEntry& entry) {
  TextClassFacts facts{entry.className, kStaticService, {}, entry.holdFrame, 0, {}, true};
  const bool multiFrame = entry.kind != guide::ContentKind::Static;
  if (!multiFrame) facts.frameCount = 1;
  for (const auto& block : entry.blocks) {
    facts.registrations.push_back(
        {kStaticService, block.name, block.firstFrame, block.lastFrame, multiFrame});
  }
  for (const auto& font : entry.fonts) facts.fonts.push_back(std::string(kFontClassPrefix) + font);
  return facts;
}

}  // namespace

const guide::CatalogueEntry* findContentClip(std::string_view className) {
  return guide::builtCatalogue().find(className);
}

const guide::CatalogueBlock* sourceBlock(std::string_view className, std::string_view name) {
  if (const auto* entry = findContentClip(className)) {
    for (const auto& block : entry->blocks) {
      if (block.name == name) return &block;
    }
    return nullptr;
  }
  return guide::builtAboutTexts().find(name);
}

const std::vector<TextClassFacts>& textClasses() {
  static const std::vector<TextClassFacts> classes = [] {
    std::vector<TextClassFacts> all = aboutClasses();
    for (const auto& entry : guide::builtCatalogue().clips) all.push_back(factsOf(entry));
    std::stable_sort(all.begin(), all.end(), [](const TextClassFacts& a, const TextClassFacts& b) {
      return finalNumber(a.className) < finalNumber(b.className);
    });
    return all;
  }();
  return classes;
}

const TextClassFacts* findTextClass(std::string_view className) {
  const auto& all = textClasses();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const TextClassFacts& c) { return c.className == className; });
  return it == all.end() ? nullptr : &*it;
}

const std::vector<std::string_view>& blocksWithLatinLetters() {
  static const std::vector<std::string_view> blocks = {kLinkField, kAddressField, kNoticeMovingCopy,
                                                       kNoticeRestingCopy};
  return blocks;
}

bool contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace audit
