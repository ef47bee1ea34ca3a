#include "build/AboutBlockForms.h"

#include <array>
#include <string_view>

#include "build/MarkupReader.h"

namespace guide {
namespace {

struct BlockForm {
  std::string_view name;
  std::size_t paragraphs;
  std::size_t runs;
  std::size_t characters;
};

// Paragraphs, runs and characters of every block of the about section and the credits.
constexpr std::array kForms{
    BlockForm{"textField_4", 1, 1, 15}, BlockForm{"__id134_", 3, 3, 74},
    BlockForm{"__id135_", 3, 4, 74},    BlockForm{"__id136_", 2, 2, 199},
    BlockForm{"__id137_", 1, 1, 28},    BlockForm{"__id138_", 1, 1, 13},
    BlockForm{"__id0_", 1, 1, 28},      BlockForm{"__id139_", 1, 1, 17},
    BlockForm{"fka", 1, 1, 22},         BlockForm{"textField_5", 1, 1, 19},
};

constexpr std::string_view kCaptionBlock = "__id138_";
constexpr std::string_view kCaption = ":درباره پروژه";
// The two blocks that name the commissioning organisation.
constexpr std::string_view kOrganisationBlock = "__id137_";
constexpr std::string_view kOrganisationAgain = "__id0_";

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string textOf(const MarkupFacts& facts) {
  std::string text;
  for (const auto& paragraph : facts.paragraphs) text += paragraph.text();
  return text;
}

}  // namespace

std::vector<std::string> checkAboutBlockForms(const AboutTexts& about, const std::string& file) {
  std::vector<std::string> faults;
  auto fault = [&](int line, std::string_view block, const std::string& what) {
    faults.push_back(file + ":" + std::to_string(line) + ": block " + std::string(block) + ": " +
                     what);
  };
  for (const BlockForm& form : kForms) {
    const CatalogueBlock* block = about.find(form.name);
    if (!block) {
      fault(1, form.name, "missing; the about section needs it");
      continue;
    }
    const MarkupFacts facts = readMarkup(block->name, block->markup).facts;
    std::size_t runs = 0;
    for (const auto& paragraph : facts.paragraphs) runs += paragraph.runs.size();
    const std::size_t characters = characterCount(textOf(facts));
    if (facts.paragraphs.size() != form.paragraphs || runs != form.runs ||
        characters != form.characters) {
      fault(block->line, form.name,
            std::to_string(facts.paragraphs.size()) + " paragraphs, " + std::to_string(runs) +
                " runs and " + std::to_string(characters) + " characters, where it has " +
                std::to_string(form.paragraphs) + ", " + std::to_string(form.runs) + " and " +
                std::to_string(form.characters));
    }
    if (form.name == kCaptionBlock && textOf(facts) != kCaption) {
      fault(block->line, form.name,
            "the caption reads \"" + textOf(facts) + "\", not \"" + std::string(kCaption) + "\"");
    }
  }
  const CatalogueBlock* name = about.find(kOrganisationBlock);
  const CatalogueBlock* again = about.find(kOrganisationAgain);
  if (name && again &&
      textOf(readMarkup(name->name, name->markup).facts) !=
          textOf(readMarkup(again->name, again->markup).facts)) {
    fault(again->line, kOrganisationAgain,
          "names the commissioning organisation otherwise than " + std::string(kOrganisationBlock) +
              " does");
  }
  return faults;
}

}  // namespace guide
