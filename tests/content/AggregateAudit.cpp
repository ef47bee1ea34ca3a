/*
 * Counts the paragraphs, runs, settings, sizes and characters of the registered text blocks and
 * reports where a total departs from the expected tables. auditAggregates builds an AuditView,
 * which settles on one instance per class, then fills its counters and maps in one pass over
 * blocks, paragraphs and runs. The comparisons of totals wait until that pass ends; findings that
 * belong to one paragraph or run are reported during it. Two checks over the same view follow, for
 * invisible characters and for moving and resting copies. Findings share one message list, which
 * stays empty when nothing differs.
 */
#include <algorithm>
#include <map>
#include <set>

#include "ContentAudit.h"
#include "ExpectedContent.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

using pilgrimguide::text::MarkupParagraph;
using pilgrimguide::text::MarkupRun;

// Takes the place of a block label in messages about totals, which cannot be pinned on a single
// block.
constexpr std::string_view kAll = "all registrations";

void compareCount(Messages& out, const std::string& what, int actual, int expected) {
  if (actual != expected) {
    report(out, kAll,
           what + ": " + std::to_string(actual) + ", expected " + std::to_string(expected));
  }
}

// Compares how often each value stands per key with the table; `unit` names what is counted.
void compareValueCounts(Messages& out, const std::map<std::string, std::map<std::string, int>>& got,
                        const std::vector<ValueCount>& table, const std::string& unit) {
  // The table is regrouped by key and value so that both directions can be looked up. A later row
  // with the same key and value would replace the earlier count.
  std::map<std::string, std::map<std::string, int>> want;
  for (const auto& [key, value, count] : table) want[std::string(key)][std::string(value)] = count;
  for (const auto& [key, values] : want) {
    const auto found = got.find(key);
    for (const auto& [value, count] : values) {
      // A value that the recording lacks altogether counts as 0, so it is reported as missing
      // instead of being skipped.
      int actual = 0;
      if (found != got.end() && found->second.contains(value)) actual = found->second.at(value);
      if (actual != count) {
        report(out, kAll,
               key + " " + quoted(value) + " in " + std::to_string(actual) + " " + unit +
                   ", expected " + std::to_string(count));
      }
    }
  }
  // The loop above sees just what the table lists; this one catches values in the recording that
  // the table does not know.
  for (const auto& [key, values] : got) {
    for (const auto& [value, count] : values) {
      // contains(key) has to come first: it keeps want[key] from inserting an empty entry for an
      // unknown key.
      if (!want.contains(key) || !want[key].contains(value)) {
        report(out, kAll,
               key + " " + quoted(value) + " in " + std::to_string(count) + " " + unit +
                   ", expected in none");
      }
    }
  }
}

// Compares over the union of both sides' values, with 0 where a side has none. With got {1:5, 2:1}
// and a table of {1:5, 3:2}, it reports 2 as "1, expected 0" and 3 as "0, expected 2".
void compareHistogram(Messages& out, const std::string& what, const std::map<int, int>& got,
                      const std::vector<Histogram>& table) {
  std::map<int, int> want;
  for (const auto& [value, count] : table) want[value] = count;
  std::set<int> values;
  for (const auto& [value, count] : got) values.insert(value);
  for (const auto& [value, count] : want) values.insert(value);
  for (int value : values) {
    const int actual = got.contains(value) ? got.at(value) : 0;
    const int expected = want.contains(value) ? want.at(value) : 0;
    if (actual != expected) {
      report(out, kAll,
             what + " " + std::to_string(value) + ": " + std::to_string(actual) + ", expected " +
                 std::to_string(expected));
    }
  }
}

// Takes its own copy because sorting must not reorder the caller's list. For an even count it
// returns the upper of the two middle values, not their mean: 10, 20, 30, 40 gives index 2, so 30.
// An empty list gives 0.
int median(std::vector<int> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Keeps the order in which the run writes its keys. auditAggregates compares the result with the
// table's list by ==, so the same keys in another order count as a different set.
std::vector<std::string> optionalKeyNames(const MarkupRun& run) {
  std::vector<std::string> keys;
  for (const auto& attribute : run.written) {
    if (isOptionalRunKey(attribute.key)) keys.push_back(attribute.key);
  }
  return keys;
}

std::vector<std::string> names(const std::vector<std::string_view>& keys) {
  return {keys.begin(), keys.end()};
}

// Returns an index into runKeySets(). p and r count from 1, which leaves 0 in a row free to mean
// "any": paragraph 2 with run 0 covers each run of paragraph 2. The first matching row wins, so a
// narrow row must stand before a wider one for the same block. Without a match the answer is 0,
// which makes the first key set the default.
int expectedKeySet(std::string_view block, std::size_t p, std::size_t r) {
  for (const auto& row : runsWithKeySets()) {
    if (row.block == block &&
        (row.paragraph == 0 || static_cast<std::size_t>(row.paragraph) == p) &&
        (row.run == 0 || static_cast<std::size_t>(row.run) == r)) {
      return row.keySet;
    }
  }
  return 0;
}

// Works like expectedKeySet, with an index into alignmentCombinations(): the first matching row
// wins, paragraph 0 matches any paragraph, and an unlisted paragraph is expected to have the first
// combination.
int expectedCombination(std::string_view block, std::size_t p) {
  for (const auto& row : paragraphsWithCombinations()) {
    if (row.block == block &&
        (row.paragraph == 0 || static_cast<std::size_t>(row.paragraph) == p)) {
      return row.combination;
    }
  }
  return 0;
}

// One paragraph, one run with the ten keys, and the ordinary values in every setting but the
// size.
bool ordinaryButSize(const AuditedBlock& block) {
  const auto& paragraphs = block.facts.paragraphs;
  // Both sizes are tested before element 0 is used below, and in this order, since the run count
  // is read from the first paragraph.
  if (paragraphs.size() != 1 || paragraphs[0].runs.size() != 1) return false;
  const MarkupParagraph& p = paragraphs[0];
  const MarkupRun& run = p.runs[0];
  const KeyValue paragraphValues[] = {
      {"direction", "ltr"},          {"paragraphEndIndent", "0"},   {"paragraphSpaceAfter", "0"},
      {"paragraphSpaceBefore", "0"}, {"paragraphStartIndent", "0"}, {"textAlign", "end"},
      {"textAlignLast", "start"},    {"textIndent", "0"},           {"textJustify", "interWord"}};
  // The loop looks up just the nine listed keys, so an additional setting would go unnoticed
  // without this count.
  if (p.settings.size() != 9) return false;
  for (const auto& [key, value] : paragraphValues) {
    if (p.setting(key) != value) return false;
  }
  const KeyValue runValues[] = {{"color", "#ffffff"},
                                {"fontFamily", kGuideArabic},
                                {"fontStyle", "normal"},
                                {"fontWeight", "bold"},
                                {"kerning", "auto"},
                                {"lineHeight", kOrdinaryLineHeight},
                                {"textAlpha", kOrdinaryAlpha},
                                {"textRotation", "auto"},
                                {"trackingRight", kOrdinaryTracking}};
  // One more than the nine values listed above, which leaves room for the size. The size itself is
  // not compared here; auditAggregates reads it afterwards for the narrower count.
  if (run.written.size() != 10) return false;
  for (const auto& [key, value] : runValues) {
    if (run.value(key) != value) return false;
  }
  return true;
}

// Reduces a block to one size label for the tally. A single size is its own label; a mixture is
// joined in string order, so runs of 36 and 45 give "36+45". The labels must be spelled as in
// blockSizes() to be matched there.
std::string blockSize(const AuditedBlock& block) {
  std::set<std::string> sizes;
  for (const auto* run : block.runs()) sizes.emplace(run->value("fontSize"));
  if (sizes.size() == 1) return *sizes.begin();
  if (sizes == std::set<std::string>{"42", "45"}) {
    // A run of one space adds 1 and another run adds 100, so the sum is 1 just when a lone space
    // is the sole text at 42. Such a block is labelled "45/42"; a space and a word give 101, two
    // spaces give 2, and both fall through to "42+45".
    int at42 = 0;
    for (const auto* run : block.runs()) {
      if (run->value("fontSize") == "42") at42 += run->text == " " ? 1 : 100;
    }
    if (at42 == 1) return "45/42";
  }
  std::string mixed;
  for (const auto& s : sizes) mixed += (mixed.empty() ? "" : "+") + s;
  return mixed;
}

// Works on decoded code points, one paragraph at a time, so a neighbour is not sought across a
// paragraph break. Right-to-left marks are merely counted, while no-break spaces and non-joiners
// are also reported where they stand in the wrong place.
void checkInvisibleCharacters(const std::vector<AuditedBlock>& blocks, Messages& out) {
  int marks = 0, marksAfterLetter = 0, marksBeforeSpace = 0, marksEndingRun = 0;
  int spaces = 0, nonJoiners = 0, nonJoinersInWords = 0;
  std::set<std::string> markBlocks, spaceBlocks, nonJoinerBlocks;
  for (const auto& block : blocks) {
    for (std::size_t p = 0; p < block.facts.paragraphs.size(); ++p) {
      const MarkupParagraph& paragraph = block.facts.paragraphs[p];
      const std::u32string text = decode(paragraph.text());
      // Holds the index of each run's last character within the paragraph: runs of 3 and 2
      // characters give 2 and 4. This relies on paragraph.text() being the runs joined in order.
      // An empty first run wraps to the largest size_t, which matches no index.
      std::set<std::size_t> runEnds;
      std::size_t at = 0;
      for (const auto& run : paragraph.runs) {
        at += decode(run.text).size();
        runEnds.insert(at - 1);
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        // 0 stands for a missing neighbour at either edge of the paragraph. The letter, diacritic
        // and space tests reject it, so no separate bounds check is needed below.
        const char32_t before = i ? text[i - 1] : 0;
        const char32_t after = i + 1 < text.size() ? text[i + 1] : 0;
        const bool afterLetter = isArabicLetter(before) || isLatinLetter(before);
        const std::string where = block.label();
        if (text[i] == U'\u200F') {
          ++marks;
          markBlocks.insert(where);
          // A diacritic is accepted here, though not for the other two characters. The two inner
          // tallies are independent subsets: a mark that ends its run while the next run starts
          // with a space counts in both.
          if (afterLetter || isDiacritic(before)) {
            ++marksAfterLetter;
            if (after == U' ') ++marksBeforeSpace;
            if (runEnds.contains(i)) ++marksEndingRun;
          }
        } else if (text[i] == U'\u00A0') {
          ++spaces;
          spaceBlocks.insert(where);
          // A Latin letter may stand before the space but not after it, and a digit on either side
          // is reported. Positions in the message count from 1.
          if (!afterLetter || !(isArabicLetter(after) || after == U' ')) {
            report(out, where,
                   paragraphPlace(p + 1) + "a no-break space at character " +
                       std::to_string(i + 1) +
                       " does not stand after a letter and before a letter or a space");
          }
        } else if (text[i] == U'\u200C') {
          ++nonJoiners;
          nonJoinerBlocks.insert(where);
          if (!afterLetter) {
            report(out, where,
                   paragraphPlace(p + 1) + "a zero-width non-joiner at character " +
                       std::to_string(i + 1) + " does not stand after a letter");
          }
          // A non-joiner after a letter but before a space or the paragraph's end is accepted, yet
          // left out of this tally.
          if (afterLetter && isArabicLetter(after)) ++nonJoinersInWords;
        }
      }
    }
  }
  compareCount(out, "right-to-left marks", marks, kRightToLeftMarks);
  compareCount(out, "blocks with right-to-left marks", static_cast<int>(markBlocks.size()),
               kBlocksWithRightToLeftMarks);
  compareCount(out, "right-to-left marks right after a letter or a diacritic", marksAfterLetter,
               kRightToLeftMarksAfterLetter);
  compareCount(out, "of those, before a space", marksBeforeSpace,
               kRightToLeftMarksAfterLetterBeforeSpace);
  compareCount(out, "of those, at the end of a run", marksEndingRun,
               kRightToLeftMarksAfterLetterEndingRun);
  compareCount(out, "no-break spaces", spaces, kNoBreakSpaces);
  compareCount(out, "blocks with no-break spaces", static_cast<int>(spaceBlocks.size()),
               kBlocksWithNoBreakSpaces);
  compareCount(out, "zero-width non-joiners", nonJoiners, kNonJoiners);
  compareCount(out, "blocks with zero-width non-joiners", static_cast<int>(nonJoinerBlocks.size()),
               kBlocksWithNonJoiners);
  compareCount(out, "zero-width non-joiners inside a word", nonJoinersInWords,
               kNonJoinersInsideWords);
}

// Compares the raw markup strings of the two copies, so a difference in spelling alone already
// makes a pair differ.
void checkPairs(const AuditView& view, Messages& out) {
  int pairs = 0, identical = 0;
  std::set<std::string> differing;
  auto pair = [&](std::string_view cls, std::string_view moving, std::string_view resting) {
    const auto* a = view.find(cls, moving);
    const auto* b = view.find(cls, resting);
    // A missing copy is not reported by name; it lowers the pair count, which then departs from
    // kTwoPhasePairs.
    if (!a || !b) return;
    ++pairs;
    if (a->record->markup == b->record->markup) {
      ++identical;
    } else {
      differing.insert(std::string(moving) + " and " + std::string(resting));
    }
  };
  for (const auto& clip : contentClips()) {
    if (!clip.restingBlock.empty()) pair(clip.className, clip.block, clip.restingBlock);
  }
  // The notice is added outright, with its class name, instead of coming from contentClips().
  pair("mvidar_305", kNoticeMovingCopy, kNoticeRestingCopy);
  compareCount(out, "pairs of moving and resting copy", pairs, kTwoPhasePairs);
  compareCount(out, "pairs with identical documents", identical, kIdenticalPairs);
  // These pairs are allowed to differ, not required to. Should one become identical, the loop
  // below stays silent and the count of identical pairs shows it. The strings must match the
  // "moving and resting" form built in the lambda.
  const std::set<std::string> expected = {"__id109_ and __id110_", "__id134_ and __id135_"};
  for (const auto& names : differing) {
    if (!expected.contains(names)) report(out, kAll, "the copies " + names + " differ");
  }
}

}  // namespace

Messages auditAggregates(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  const auto& blocks = view.blocks();
  int paragraphs = 0, runs = 0, tenSettings = 0;
  std::map<std::string, std::map<std::string, int>> paragraphValues, runValues;
  std::map<int, int> keySetCounts, combinationCounts, perBlock, perParagraph, runsPerBlockCount;
  std::map<std::string, int> sizes;
  int ordinaryDocuments = 0, ordinaryAt45 = 0, singleSpaces = 0, endingWithSpace = 0,
      beginningWithSpace = 0, digitRunCount = 0, digitRunsWithSpace = 0;
  std::set<std::string> emptyParagraphBlocks, digitDocuments;
  std::vector<int> blockLengths;
  // The shortest length starts far above any real paragraph so that the first one measured
  // replaces it.
  int shortestParagraph = 1 << 30, longestParagraph = 0;
  // Both tables are addressed by position: the expected indices and the tallies refer to their row
  // order, and row 0 is the default. Reordering the rows changes what is expected.
  const auto& keySets = runKeySets();
  const auto& combinations = alignmentCombinations();
  for (const auto& block : blocks) {
    const std::string where = block.label();
    const std::string_view name = block.record->name;
    const auto& ps = block.facts.paragraphs;
    paragraphs += static_cast<int>(ps.size());
    ++perBlock[static_cast<int>(ps.size())];
    ++runsPerBlockCount[block.runCount()];
    blockLengths.push_back(block.characters());
    ++sizes[blockSize(block)];
    if (ordinaryButSize(block)) {
      ++ordinaryDocuments;
      // ordinaryButSize has already established that there is one paragraph with one run, so both
      // zero indices exist.
      if (block.facts.paragraphs[0].runs[0].value("fontSize") == kOrdinarySize) ++ordinaryAt45;
    }
    // Counts from 1 because the expectation tables use 0 as "any paragraph" and the messages
    // number paragraphs from 1.
    for (std::size_t p = 1; p <= ps.size(); ++p) {
      const MarkupParagraph& paragraph = ps[p - 1];
      ++perParagraph[static_cast<int>(paragraph.runs.size())];
      for (const auto& [key, value] : paragraph.settings) ++paragraphValues[key][value];
      if (paragraph.settings.size() == 10) ++tenSettings;
      const int length = characterCount(paragraph.text());
      shortestParagraph = std::min(shortestParagraph, length);
      longestParagraph = std::max(longestParagraph, length);
      if (length == 0) {
        emptyParagraphBlocks.insert(std::string(name));
        // The conditions together allow an empty paragraph in just one place, as the second of
        // exactly two, with a single run. Its block is noted either way, for the comparison with
        // the expected list after the pass.
        if (p != ps.size() || p != 2 || paragraph.runs.size() != 1) {
          report(out, where,
                 paragraphPlace(p) +
                     "an empty paragraph is not the second and last, "
                     "holding one run");
        }
      }
      const int combination = expectedCombination(name, p);
      bool matched = false;
      // The loop goes on after a match, so the rows must be distinct triples; a repeated one would
      // be counted twice and reported under one of its indices.
      for (std::size_t c = 0; c < combinations.size(); ++c) {
        const auto& combo = combinations[c];
        if (paragraph.setting("textAlign") == combo.textAlign &&
            paragraph.setting("textAlignLast") == combo.textAlignLast &&
            paragraph.setting("textJustify") == combo.textJustify) {
          ++combinationCounts[static_cast<int>(c)];
          matched = true;
          if (static_cast<int>(c) != combination) {
            report(out, where,
                   paragraphPlace(p) + "the alignments are " + std::string(combo.textAlign) +
                       " / " + std::string(combo.textAlignLast) + " / " +
                       std::string(combo.textJustify) + ", expected " +
                       std::string(combinations[combination].textAlign) + " / " +
                       std::string(combinations[combination].textAlignLast) + " / " +
                       std::string(combinations[combination].textJustify));
          }
        }
      }
      // Such a paragraph is in none of the combination tallies, so it may also show up as a
      // shortfall in the totals.
      if (!matched) {
        report(out, where,
               paragraphPlace(p) + "the alignments " + quoted(paragraph.setting("textAlign")) +
                   " / " + quoted(paragraph.setting("textAlignLast")) + " / " +
                   quoted(paragraph.setting("textJustify")) +
                   " are none of the seven combinations in use");
      }
      for (std::size_t r = 1; r <= paragraph.runs.size(); ++r) {
        const MarkupRun& run = paragraph.runs[r - 1];
        ++runs;
        for (const auto& [key, value] : run.written) ++runValues[key][value];
        const auto keys = optionalKeyNames(run);
        const int wanted = expectedKeySet(name, p, r);
        // -1 means that no listed set equals the run's keys. It is kept out of the tally and still
        // differs from the wanted index, so the run is reported.
        int found = -1;
        for (std::size_t k = 0; k < keySets.size(); ++k) {
          if (names(keySets[k].optionalKeys) == keys) found = static_cast<int>(k);
        }
        if (found >= 0) ++keySetCounts[found];
        if (found != wanted) {
          report(out, where,
                 runPlace(p, r) + "writes the optional keys " + listOrNone(keys) + ", expected " +
                     listOrNone(names(keySets[wanted].optionalKeys)));
        }
        // The three tallies overlap: a run of one space adds to each of them.
        if (run.text == " ") ++singleSpaces;
        if (run.text.ends_with(' ')) ++endingWithSpace;
        if (run.text.starts_with(' ')) ++beginningWithSpace;
        // A digit run is recognised by its font, not by its text, so a run in this font without an
        // ASCII digit is reported with a count of 0.
        if (run.value("fontFamily") == kCompset) {
          ++digitRunCount;
          digitDocuments.insert(where);
          const auto text = decode(run.text);
          const auto digits = std::count_if(text.begin(), text.end(), isDigit);
          if (digits < 1 || digits > kMostDigitsPerRun) {
            report(out, where,
                   runPlace(p, r) + "a digit run holds " + std::to_string(digits) +
                       " digits, expected one to three");
          }
          // The space is the run's own last character; one that opens the next run does not count.
          if (!text.empty() && text.back() == U' ') ++digitRunsWithSpace;
        }
      }
    }
  }
  compareCount(out, "documents", static_cast<int>(blocks.size()), kDocuments);
  compareCount(out, "paragraphs", paragraphs, kParagraphs);
  compareCount(out, "runs", runs, kRuns);
  compareValueCounts(out, paragraphValues, paragraphValueCounts(), "paragraphs");
  compareCount(out, "paragraphs with ten settings", tenSettings, kParagraphsWithTenSettings);
  compareValueCounts(out, runValues, runValueCounts(), "runs");
  for (std::size_t k = 0; k < keySets.size(); ++k) {
    // Indexing the map yields 0 for a set that no run used, so its absence is compared too.
    compareCount(out, "runs with key set " + listOrNone(names(keySets[k].optionalKeys)),
                 keySetCounts[static_cast<int>(k)], keySets[k].runs);
  }
  for (std::size_t c = 0; c < combinations.size(); ++c) {
    const auto& combo = combinations[c];
    compareCount(out,
                 "paragraphs aligned " + std::string(combo.textAlign) + " / " +
                     std::string(combo.textAlignLast) + " / " + std::string(combo.textJustify),
                 combinationCounts[static_cast<int>(c)], combo.paragraphs);
  }
  compareCount(out, "documents ordinary in every setting but the size", ordinaryDocuments,
               kOrdinaryButSizeDocuments);
  compareCount(out, "of those, at size 45", ordinaryAt45, kOrdinaryDocuments);
  std::map<std::string, int> wantSizes;
  for (const auto& [size, count] : blockSizes()) wantSizes[std::string(size)] = count;
  for (const auto& [size, count] : wantSizes) {
    // Indexing adds a zero entry for an expected size that did not occur. The next loop passes
    // over it, as it takes just the sizes missing from wantSizes.
    compareCount(out, "registrations of block size " + size, sizes[size], count);
  }
  for (const auto& [size, count] : sizes) {
    if (!wantSizes.contains(size)) {
      compareCount(out, "registrations of block size " + size, count, 0);
    }
  }
  compareHistogram(out, "blocks with paragraphs:", perBlock, paragraphsPerBlock());
  compareHistogram(out, "paragraphs with runs:", perParagraph, runsPerParagraph());
  compareHistogram(out, "blocks with runs:", runsPerBlockCount, runsPerBlock());
  // Without blocks there is no smallest or largest element to dereference, and the shortest
  // paragraph would still hold its starting value.
  if (!blockLengths.empty()) {
    compareCount(out, "fewest characters in a block",
                 *std::min_element(blockLengths.begin(), blockLengths.end()),
                 kFewestCharactersPerBlock);
    compareCount(out, "most characters in a block",
                 *std::max_element(blockLengths.begin(), blockLengths.end()),
                 kMostCharactersPerBlock);
    compareCount(out, "median characters per block", median(blockLengths),
                 kMedianCharactersPerBlock);
    // Zero is right here because the blocks with an empty last paragraph are measured along with
    // the rest.
    compareCount(out, "fewest characters in a paragraph", shortestParagraph, 0);
    compareCount(out, "most characters in a paragraph", longestParagraph,
                 kMostCharactersPerParagraph);
  }
  // The two loops cover both directions: a listed block without an empty paragraph, then an
  // unlisted block with one. Bare block names are compared, so equal names in two classes are not
  // told apart.
  for (const auto block : blocksWithEmptyLastParagraph()) {
    if (!emptyParagraphBlocks.contains(std::string(block))) {
      report(out, kAll, std::string(block) + " has no empty last paragraph");
    }
  }
  for (const auto& block : emptyParagraphBlocks) {
    if (!contains(blocksWithEmptyLastParagraph(), block)) {
      report(out, kAll,
             block +
                 " has an empty paragraph; only __id119_, __id120_, __id8_ and "
                 "__id136_ have one");
    }
  }
  compareCount(out, "runs of a single space", singleSpaces, kSingleSpaceRuns);
  compareCount(out, "runs ending with a space", endingWithSpace, kRunsEndingWithSpace);
  compareCount(out, "runs beginning with a space", beginningWithSpace, kRunsBeginningWithSpace);
  compareCount(out, "digit runs", digitRunCount, kDigitRuns);
  compareCount(out, "documents with digit runs", static_cast<int>(digitDocuments.size()),
               kDocumentsWithDigitRuns);
  compareCount(out, "digit runs followed by a space", digitRunsWithSpace, kDigitRunsWithSpace);
  checkInvisibleCharacters(blocks, out);
  checkPairs(view, out);
  return out;
}

}  // namespace audit
