#include "build/NarrationSources.h"

#include <array>
#include <cstdio>
#include <pugixml.hpp>
#include <set>

#include "runtime/model/LayoutError.h"
#include "runtime/model/Words.h"

namespace guide {
namespace {

// Words only spoken: nothing on a screen shows them, so they have no fingerprint.
// The home control shows a house, no word; its name is said on a first tap in listen mode.
constexpr std::array<std::string_view, 3> kSpokenOnly{"main-help", "speaker", "home_button_up"};

// The about section's blocks that speak: every one but the moving copy of the notice, which
// shows only while it enters.
constexpr std::array<std::string_view, 9> kAboutSpeaking{"__id138_", "__id136_", "textField_4",
                                                         "__id135_", "__id137_", "__id0_",
                                                         "__id139_", "fka",      "textField_5"};

std::string_view stem(std::string_view file) {
  return file.ends_with(".svg") ? file.substr(0, file.size() - 4) : file;
}

}  // namespace

std::string pictureShape(std::string_view svg) {
  std::string out;
  for (const char c : svg) {
    if (c != ' ' && c != '\n' && c != '\t' && c != '\r') out += c;
  }
  return out;
}

std::vector<Narration> readNarrations(std::string_view text, const std::string& fileName) {
  std::vector<Narration> out;
  std::set<std::string, std::less<>> seen;
  int number = 0;
  std::size_t pos = 0;
  Narration* awaiting = nullptr;
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (awaiting) {
      if (rt::splitWords(line).empty()) {
        throw rt::LayoutError(fileName, number, "narration " + awaiting->name + " has no words");
      }
      awaiting->text = std::string(line);
      awaiting = nullptr;
      continue;
    }
    if (line.starts_with("#") || rt::splitWords(line).empty()) continue;
    const auto words = rt::splitWords(line);
    if (words.size() != 3 || words[0] != "narration") {
      throw rt::LayoutError(fileName, number, "expected \"narration NAME FINGERPRINT\"");
    }
    if (!seen.insert(std::string(words[1])).second) {
      throw rt::LayoutError(fileName, number, "a second narration of " + std::string(words[1]));
    }
    out.push_back({std::string(words[1]), std::string(words[2]), "", number});
    awaiting = &out.back();
  }
  if (awaiting) {
    throw rt::LayoutError(fileName, awaiting->line,
                          "narration " + awaiting->name + " has no words");
  }
  return out;
}

std::string shownText(std::string_view markup) {
  pugi::xml_document document;
  if (!document.load_buffer(markup.data(), markup.size(),
                            pugi::parse_default | pugi::parse_ws_pcdata)) {
    return std::string(markup);
  }
  std::string out;
  bool firstParagraph = true;
  for (const auto& paragraph : document.select_nodes("//*[local-name()='p']")) {
    if (!firstParagraph) out += '\n';
    firstParagraph = false;
    for (const auto& span : paragraph.node().children()) {
      out += span.text().get();
    }
  }
  return out;
}

std::string fingerprintOf(std::string_view shown) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : shown) {
    hash ^= c;
    hash *= 16777619u;
  }
  char text[9];
  std::snprintf(text, sizeof text, "%08x", hash);
  return text;
}

bool isLetteredPicture(std::string_view file) {
  const std::string_view name = stem(file);
  if (name.starts_with("title_") || name.starts_with("art_")) return true;
  if (name.starts_with("menu_") && name.ends_with("_up")) return true;
  return name == "cover" || name == "cover_button_up" || name == "exit_button_up" ||
         name == "overlay_panel" || name == "overlay_yes" || name == "overlay_no" ||
         name == "contact_button_up";
}

std::string sectionItemName(const rt::Section& section) { return "section-" + sectionKey(section); }

std::vector<SpeakingItem> speakingItems(const Catalogue& catalogue, const AboutTexts& about,
                                        const rt::Layout& layout,
                                        const std::map<std::string, std::string>& pictures,
                                        const std::string& catalogueFile,
                                        const std::string& aboutFile) {
  std::vector<SpeakingItem> items;
  for (const auto& entry : catalogue.clips) {
    if (entry.blocks.empty()) continue;
    // The resting copy is the clip's last block: the one shown when the text has come to rest.
    const CatalogueBlock& rest = entry.blocks.back();
    items.push_back(
        {rest.name, shownText(rest.markup), catalogueFile + ":" + std::to_string(rest.line)});
  }
  for (const std::string_view name : kAboutSpeaking) {
    if (const CatalogueBlock* block = about.find(name)) {
      items.push_back(
          {block->name, shownText(block->markup), aboutFile + ":" + std::to_string(block->line)});
    }
  }
  for (const auto& [file, bytes] : pictures) {
    if (isLetteredPicture(file)) {
      items.push_back({std::string(stem(file)), pictureShape(bytes), "layout/pictures/" + file});
    }
  }
  for (const auto& section : layout.sections) {
    items.push_back({sectionItemName(section), section.title,
                     layout.file + ":" + std::to_string(section.line)});
  }
  for (const std::string_view name : kSpokenOnly) items.push_back({std::string(name), "", ""});
  return items;
}

std::vector<std::string> checkNarrations(const std::vector<SpeakingItem>& items,
                                         const std::vector<Narration>& narrations,
                                         const std::string& narrationFile) {
  std::map<std::string, const Narration*, std::less<>> byName;
  for (const auto& narration : narrations) byName[narration.name] = &narration;
  std::vector<std::string> problems;
  const std::string refresh =
      "; scripts/draft-narration.py --write drafts it again in place (or NAME prints the draft): "
      "then make it read naturally";
  std::set<std::string, std::less<>> known;
  for (const auto& item : items) {
    known.insert(item.name);
    const auto found = byName.find(item.name);
    const std::string expected = item.shown.empty() ? "-" : fingerprintOf(item.shown);
    if (found == byName.end()) {
      problems.push_back(narrationFile + ":1: " + item.name +
                         (item.where.empty() ? "" : " (" + item.where + ")") +
                         " speaks but has no narration" + refresh);
      continue;
    }
    const Narration& narration = *found->second;
    if (narration.fingerprint != expected) {
      problems.push_back(
          narrationFile + ":" + std::to_string(narration.line) + ": the narration of " + item.name +
          " was written for another shown text (fingerprint " + narration.fingerprint + ", now " +
          expected + " at " + item.where + ")" + refresh);
    }
  }
  for (const auto& narration : narrations) {
    if (!known.contains(narration.name)) {
      problems.push_back(narrationFile + ":" + std::to_string(narration.line) + ": " +
                         narration.name + " is nothing the guide shows or says");
    }
  }
  return problems;
}

std::string persianCardinal(int n) {
  static constexpr std::array<std::string_view, 20> kUnits{
      "صفر", "یک",    "دو",     "سه",    "چهار",   "پنج",    "شش",     "هفت",  "هشت",  "نه",
      "ده",  "یازده", "دوازده", "سیزده", "چهارده", "پانزده", "شانزده", "هفده", "هجده", "نوزده"};
  static constexpr std::array<std::string_view, 10> kTens{"",      "",    "بیست",  "سی",    "چهل",
                                                          "پنجاه", "شصت", "هفتاد", "هشتاد", "نود"};
  static constexpr std::array<std::string_view, 10> kHundreds{
      "", "صد", "دویست", "سیصد", "چهارصد", "پانصد", "ششصد", "هفتصد", "هشتصد", "نهصد"};
  if (n < 0 || n > 999) return std::to_string(n);
  if (n < 20) return std::string(kUnits[n]);
  std::string out;
  if (n >= 100) {
    out = kHundreds[n / 100];
    n %= 100;
    if (n == 0) return out;
    out += " و ";
  }
  if (n < 20) return out + std::string(kUnits[n]);
  out += kTens[n / 10];
  if (n % 10) out += " و " + std::string(kUnits[n % 10]);
  return out;
}

std::string persianOrdinal(int n) {
  if (n == 1) return "یکم";
  std::string words = persianCardinal(n);
  // سه becomes سوم, and a word that ends in «ی» takes «‌ام» after a non-joiner.
  if (words.ends_with("سه"))
    return words.substr(0, words.size() - std::string("سه").size()) + "سوم";
  if (words.ends_with("ی")) return words + "\u200cام";
  return words + "م";
}

std::map<std::string, std::string> placeNarrations(const rt::Layout& layout,
                                                   const std::vector<Narration>& narrations) {
  std::map<std::string, std::string> out;
  for (const auto& section : layout.sections) {
    std::string title = section.title;
    for (const auto& narration : narrations) {
      if (narration.name == sectionItemName(section)) title = narration.text;
    }
    const int count = section.frames.last - section.frames.first + 1;
    for (int place = 1; place <= count; ++place) {
      out[placeItemName(section, place)] =
          count == 1 ? title
                     : title + "، " + persianOrdinal(place) + " از " + persianCardinal(count);
    }
  }
  return out;
}

}  // namespace guide
