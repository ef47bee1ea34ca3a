#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/Catalogue.h"
#include "guide/ScreenNarration.h"
#include "runtime/model/Layout.h"

namespace guide {

// What a pilgrim hears for one thing the guide shows: the words written for the voice, beside the
// fingerprint of what was shown when they were written, so that an edit of the shown text makes
// them stale.
struct Narration {
  std::string name;
  std::string fingerprint;  // "-" for words that nothing on the screen shows
  std::string text;
  int line = 0;
};

// The narration file: `narration NAME FINGERPRINT` and, on the next line, the words. A fault of
// its form throws rt::LayoutError with the file and line.
std::vector<Narration> readNarrations(std::string_view text, const std::string& fileName);

// Something the guide shows or says that must have a narration: a text block (its resting copy),
// a lettered picture, a section's title, or words only spoken (the main screen's help).
struct SpeakingItem {
  std::string name;
  std::string shown;  // what the fingerprint is taken of; empty for words only spoken
  std::string where;  // where the shown text stands, for messages ("src/content/catalogue.txt:12")
};

// The shown words of a block's markup: the text of its runs, paragraphs one a line.
std::string shownText(std::string_view markup);
// What a lettered picture's fingerprint is taken of: its file without blanks, so that laying its
// source out anew leaves its narration fresh while a change of its shapes makes it stale.
std::string pictureShape(std::string_view svg);
// Eight hexadecimal digits of a 32-bit FNV-1a digest of `shown`.
std::string fingerprintOf(std::string_view shown);

// The pictures whose lettering the guide shows as words: the cover, the sections' titles, the
// illustrations' captions, the menu, exit and overlay controls. Named by their file's stem.
bool isLetteredPicture(std::string_view pictureFile);

// The narration of a section's words, of which its place labels are made: "section-KEY" (see
// guide::sectionKey).
std::string sectionItemName(const rt::Section& section);

// Every item that must have a narration. `pictures` maps a lettered picture's file name to its
// bytes; `catalogueFile` and `aboutFile` name the sources in messages.
std::vector<SpeakingItem> speakingItems(const Catalogue& catalogue, const AboutTexts& about,
                                        const rt::Layout& layout,
                                        const std::map<std::string, std::string>& pictures,
                                        const std::string& catalogueFile,
                                        const std::string& aboutFile);

// The faults of `narrations` against `items`, each "FILE:LINE: what is wrong", with how to
// refresh a stale one.
std::vector<std::string> checkNarrations(const std::vector<SpeakingItem>& items,
                                         const std::vector<Narration>& narrations,
                                         const std::string& narrationFile);

// Persian words for whole numbers from 0 to 999: "بیست و هفت"; and for places: "پنجم".
std::string persianCardinal(int n);
std::string persianOrdinal(int n);

// The words of every screen's place label, by item name, made from the sections' spoken titles:
// «راه زیارت، پنجم از بیست و هفت». A section of one screen says its title alone.
std::map<std::string, std::string> placeNarrations(const rt::Layout& layout,
                                                   const std::vector<Narration>& narrations);

}  // namespace guide
