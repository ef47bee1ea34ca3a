#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"

// What the audits compare a recording with, read from the one source of every text: the
// catalogue of content clips (src/content/catalogue.txt) and the about texts
// (src/content/about.txt), as the program embeds them. Only the registrations of the about
// section's classes, which their code declares, are listed here.
namespace audit {

inline constexpr std::string_view kStaticService = "StaticTextService";
inline constexpr std::string_view kFieldService = "FieldTextService";
inline constexpr std::string_view kFontClassPrefix = "pilgrimguide.text.";
inline constexpr std::string_view kFont5 = "pilgrimguide.text.Font_5";
inline constexpr std::string_view kFont6 = "pilgrimguide.text.Font_6";
inline constexpr std::string_view kGuideArabic = "Guide Arabic";
inline constexpr std::string_view kCompset = "B Compset";
inline constexpr std::string_view kOrdinaryLineHeight = "115.897436%";

// The about section's blocks that readers notice by name.
inline constexpr std::string_view kNoticeMovingCopy = "__id134_";
inline constexpr std::string_view kNoticeRestingCopy = "__id135_";
inline constexpr std::string_view kHighlight = "#00ffff";
inline constexpr std::string_view kCaptionBlock = "__id138_";
inline constexpr std::string_view kIntroduction = "__id136_";
inline constexpr std::string_view kLinkField = "textField_4";
inline constexpr std::string_view kAddressField = "textField_5";

// The content clip of `className` as the catalogue lists it, or null.
const guide::CatalogueEntry* findContentClip(std::string_view className);
// The block `name` of a content clip or of the about section as its source gives it, or null.
const guide::CatalogueBlock* sourceBlock(std::string_view className, std::string_view name);

struct ExpectedRegistration {
  std::string_view service;
  std::string name;
  int firstFrame;
  int lastFrame;
  bool multiFrame;
};

struct TextClassFacts {
  std::string className;
  std::string_view checkService;
  std::vector<ExpectedRegistration> registrations;  // in registration order
  std::optional<int> holdFrame;
  int frameCount;                  // 0: any count from the hold frame on
  std::vector<std::string> fonts;  // the font classes its installer registers
  bool isContentClip;
};

// Every class with text: the about section's and each content clip of the catalogue, by the final
// number of their class names.
const std::vector<TextClassFacts>& textClasses();
const TextClassFacts* findTextClass(std::string_view className);

// The blocks whose text may hold Latin letters and the at sign: the addresses.
const std::vector<std::string_view>& blocksWithLatinLetters();

bool contains(const std::vector<std::string_view>& names, std::string_view name);

}  // namespace audit
