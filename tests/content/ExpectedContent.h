#pragma once

#include <optional>
#include <string_view>
#include <vector>

// The guide's text content as it must be: every class with text, its registrations, the type
// settings of its blocks and the counts over all of them. Data only; ContentAudit checks a
// recording against it.
namespace audit {

inline constexpr std::string_view kStaticService = "StaticTextService";
inline constexpr std::string_view kFieldService = "FieldTextService";
inline constexpr std::string_view kFont5 = "pilgrimguide.text.Font_5";
inline constexpr std::string_view kFont6 = "pilgrimguide.text.Font_6";
inline constexpr std::string_view kGuideArabic = "Guide Arabic";
inline constexpr std::string_view kCompset = "B Compset";

struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// ---- Classes and registrations -----------------------------------------------------------------

// How a content clip shows its text: first frame, whether it has a moving and a resting copy, and
// the hold frame (none for a static clip).
enum class Timing {
  OnePhaseFrom7,
  OnePhaseFrom8,
  OnePhaseFrom9,
  OnePhaseFrom14,
  OnePhaseFrom27,
  OnePhaseLong,
  TwoPhaseFrom7,
  TwoPhaseFrom8,
  TwoPhaseFrom9,
  TwoPhaseFrom10,
  TwoPhaseLongRest,
  Static,
};

struct ContentClip {
  std::string_view className;
  Timing timing;
  std::string_view block;         // the one block, or the moving copy
  std::string_view restingBlock;  // the resting copy of a two-phase clip; empty otherwise
};

// The 97 content clips, by the final number of their class names.
const std::vector<ContentClip>& contentClips();
bool isTwoPhase(Timing timing);
std::optional<int> holdFrameOf(Timing timing);

struct ExpectedRegistration {
  std::string_view service;
  std::string_view name;
  int firstFrame;
  int lastFrame;
  bool multiFrame;
};

struct TextClassFacts {
  std::string_view className;
  std::string_view checkService;
  std::vector<ExpectedRegistration> registrations;  // in registration order
  std::optional<int> holdFrame;
  int frameCount;  // 0: any count from the hold frame on
  bool usesFont6;
  bool isContentClip;
};

// All 103 classes with text, by the final number of their class names.
const std::vector<TextClassFacts>& textClasses();
const TextClassFacts* findTextClass(std::string_view className);

struct FrameRangeCount {
  int firstFrame;
  int lastFrame;
  int registrations;
};
// The frame ranges in use over all registrations, Button states included (last frame -1).
const std::vector<FrameRangeCount>& rangesInUse();
// The classes whose only text frame is frame 1.
const std::vector<std::string_view>& singleFrameClasses();

inline constexpr int kStaticRegistrations = 140;
inline constexpr int kFieldRegistrations = 3;
inline constexpr int kMultiFrameRegistrations = 126;
inline constexpr int kFrameOneRegistrations = 14;
inline constexpr int kButtonStateRegistrations = 3;
inline constexpr int kClassesWithOneRegistration = 65;
inline constexpr int kClassesWithTwoRegistrations = 36;
inline constexpr int kClassesWithThreeRegistrations = 2;

// ---- Type settings of the content clips --------------------------------------------------------

inline constexpr std::string_view kOrdinarySize = "45";
inline constexpr std::string_view kOrdinaryTracking = "-3.00%";
inline constexpr std::string_view kOrdinaryAlpha = "1";
inline constexpr std::string_view kOrdinaryLineHeight = "115.897436%";

// A value that the listed clips carry in every run (sizes, tracking, opacity).
struct ValueForClips {
  std::string_view value;
  std::vector<std::string_view> clips;
};
const std::vector<ValueForClips>& fontSizes();   // the others: "45"
const std::vector<ValueForClips>& trackings();   // the others: "-3.00%"
const std::vector<ValueForClips>& textAlphas();  // the others: "1"

// The moving copy of this clip has its own opacity in every run.
struct MovingCopyAlpha {
  std::string_view clip;
  std::string_view value;
};
const MovingCopyAlpha& movingCopyAlpha();

// Paragraph settings that depart from the ordinary block; paragraph 0 means every paragraph.
struct ParagraphAlignment {
  std::string_view clip;
  int paragraph;
  std::string_view textAlign;
  std::string_view textAlignLast;
};
const std::vector<ParagraphAlignment>& contentAlignments();  // the others: "end" / "start"

struct ParagraphTabStop {
  std::string_view clip;
  int paragraph;
  std::string_view value;
};
const std::vector<ParagraphTabStop>& tabStops();

// Runs that write out textDecoration "none", lineThrough "false" and locale "en_AE"; paragraph or
// run 0 means every one; length 0 means any length.
struct WrittenOutRun {
  std::string_view clip;
  int paragraph;
  int run;
  int length;
};
const std::vector<WrittenOutRun>& writtenOutRuns();

// A run of one character whose settings differ from the rest of its block.
enum class RunPlace { FirstOfFirstParagraph, First, Last };
struct SingleCharacterRun {
  std::string_view clip;
  char32_t character;
  RunPlace place;
  std::vector<KeyValue> differing;
};
const std::vector<SingleCharacterRun>& singleCharacterRuns();

struct ParagraphsAndRuns {
  int paragraphs;
  int runs;
  std::vector<std::string_view> clips;
};
const std::vector<ParagraphsAndRuns>& paragraphsAndRuns();  // the others: one paragraph, one run
const std::vector<std::string_view>& emptyLastParagraphClips();

struct DigitRuns {
  std::string_view clip;
  int digitRuns;
  int runsPerBlock;
  int paragraph;       // the paragraph that holds them; 0 when not said
  bool trailingSpace;  // the digit run holds a space after its digits
};
const std::vector<DigitRuns>& digitRuns();  // exactly these clips use "B Compset"

struct ClipLength {
  std::string_view clip;
  int characters;
};
const std::vector<ClipLength>& shortestClips();  // ascending
const std::vector<ClipLength>& longestClips();   // descending
inline constexpr int kShortestLength = 33;
inline constexpr int kLongestLength = 287;
inline constexpr int kMedianClipLength = 132;

// Characters that print no glyph of their own, and the clips whose text holds them.
struct InvisibleCharacter {
  char32_t character;
  std::string_view name;
  std::vector<std::string_view> clips;
};
const std::vector<InvisibleCharacter>& invisibleCharacters();

// ---- Boxes -------------------------------------------------------------------------------------

struct GivenBox {
  std::string_view clip;
  double width;
  double height;
  std::string_view size;
};
const std::vector<GivenBox>& givenBoxes();

inline constexpr double kContentMinWidth = 422.05;
inline constexpr double kContentMaxWidth = 1185.95;
inline constexpr double kContentMinHeight = 51;
inline constexpr double kContentMaxHeight = 259.15;
inline constexpr double kWideLimit = 824.2;  // only the clips with sizes above 46 are wider
inline constexpr int kWideSizeAbove = 46;
inline constexpr double kUsualWidthFrom = 700;
inline constexpr double kUsualWidthTo = 800;
inline constexpr int kClipsOfUsualWidth = 82;
inline constexpr double kCommonWidth = 764.15;
inline constexpr int kClipsOfCommonWidth = 24;
inline constexpr double kCommonHeight = 118;
inline constexpr int kClipsOfCommonHeight = 12;
inline constexpr int kClipsOfCommonBox = 7;
inline constexpr double kAllMinWidth = 149.05;
inline constexpr double kAllMaxWidth = 1185.95;
inline constexpr double kAllMinHeight = 41.05;
inline constexpr double kAllMaxHeight = 279.05;

// ---- The about section -------------------------------------------------------------------------

struct AboutBlockFacts {
  std::string_view clip;
  std::string_view block;
  double width;
  double height;
  std::string_view size;
  std::string_view textAlign;
  std::string_view textAlignLast;
  std::string_view textJustify;
  std::string_view color;
  std::string_view lineHeight;
  std::string_view tracking;
  int paragraphs;
  int runs;
  int characters;
  // The optional keys every run writes out; unset for the feedback notice, whose runs differ.
  std::optional<std::vector<KeyValue>> writtenOut;
};
const std::vector<AboutBlockFacts>& aboutBlocks();

inline constexpr std::string_view kNoticeMovingCopy = "__id134_";
inline constexpr std::string_view kNoticeRestingCopy = "__id135_";
inline constexpr std::string_view kHighlight = "#00ffff";
inline constexpr int kNoticeParagraphLengths[] = {17, 35, 22};
inline constexpr int kNoticeSplitRuns[] = {17, 18};  // paragraph 2 of the resting copy
inline constexpr std::string_view kCaptionBlock = "__id138_";
inline constexpr std::string_view kCaptionText = ":درباره پروژه";
inline constexpr std::string_view kOrganisationName = "__id0_";
inline constexpr std::string_view kOrganisationNameAgain = "__id137_";
inline constexpr std::string_view kIntroduction = "__id136_";
inline constexpr std::string_view kLinkField = "textField_4";
inline constexpr std::string_view kAddressField = "textField_5";

// ---- Counts over all registrations -------------------------------------------------------------

inline constexpr int kDocuments = 143;
inline constexpr int kParagraphs = 171;
inline constexpr int kRuns = 227;

struct ValueCount {
  std::string_view key;
  std::string_view value;
  int count;
};
// Every value written per paragraph key and per run key, with how often it stands.
const std::vector<ValueCount>& paragraphValueCounts();
const std::vector<ValueCount>& runValueCounts();
inline constexpr int kParagraphsWithTenSettings = 3;  // the others carry nine

// The sets of keys that runs carry: the ten every run carries, plus these optional ones.
struct RunKeySet {
  std::vector<std::string_view> optionalKeys;
  int runs;
};
const std::vector<RunKeySet>& runKeySets();  // set 0 is the ten alone
struct RunWithKeySet {
  std::string_view block;
  int paragraph;  // 0: every paragraph
  int run;        // 0: every run
  int keySet;
};
const std::vector<RunWithKeySet>& runsWithKeySets();  // every other run carries set 0

struct AlignmentCombination {
  std::string_view textAlign;
  std::string_view textAlignLast;
  std::string_view textJustify;
  int paragraphs;
};
const std::vector<AlignmentCombination>& alignmentCombinations();  // 0 is the ordinary one
struct ParagraphWithCombination {
  std::string_view block;
  int paragraph;  // 0: every paragraph
  int combination;
};
const std::vector<ParagraphWithCombination>& paragraphsWithCombinations();

inline constexpr int kOrdinaryButSizeDocuments = 69;
inline constexpr int kOrdinaryDocuments = 52;

struct SizeCount {
  std::string_view size;  // "45/42": 45 with one space at 42
  int registrations;
};
const std::vector<SizeCount>& blockSizes();

struct Histogram {
  int value;
  int count;
};
const std::vector<Histogram>& paragraphsPerBlock();
const std::vector<Histogram>& runsPerParagraph();
const std::vector<Histogram>& runsPerBlock();

inline constexpr int kFewestCharactersPerBlock = 13;
inline constexpr int kMostCharactersPerBlock = 287;
inline constexpr int kMedianCharactersPerBlock = 131;
inline constexpr int kMostCharactersPerParagraph = 274;
const std::vector<std::string_view>& blocksWithEmptyLastParagraph();
inline constexpr int kSingleSpaceRuns = 7;
inline constexpr int kRunsEndingWithSpace = 48;
inline constexpr int kRunsBeginningWithSpace = 35;

inline constexpr int kRightToLeftMarks = 28;
inline constexpr int kBlocksWithRightToLeftMarks = 12;
inline constexpr int kRightToLeftMarksAfterLetter = 27;
inline constexpr int kRightToLeftMarksAfterLetterBeforeSpace = 20;
inline constexpr int kRightToLeftMarksAfterLetterEndingRun = 6;
inline constexpr int kNoBreakSpaces = 10;
inline constexpr int kBlocksWithNoBreakSpaces = 5;
inline constexpr int kNonJoiners = 4;
inline constexpr int kBlocksWithNonJoiners = 4;
inline constexpr int kNonJoinersInsideWords = 3;

inline constexpr int kDigitRuns = 21;
inline constexpr int kDocumentsWithDigitRuns = 19;
inline constexpr int kMostDigitsPerRun = 3;
inline constexpr int kDigitRunsWithSpace = 1;
// The about texts that set their digits in "Guide Arabic".
const std::vector<std::string_view>& blocksWithArabicSetDigits();
// The blocks whose text may hold Latin letters and the at sign.
const std::vector<std::string_view>& blocksWithLatinLetters();

// ---- Lookups over the tables -------------------------------------------------------------------

const ContentClip* findContentClip(std::string_view className);
std::string_view sizeOf(std::string_view clip);
std::string_view trackingOf(std::string_view clip);
std::string_view alphaOf(std::string_view clip);
ParagraphsAndRuns paragraphsAndRunsOf(std::string_view clip);  // clips left empty
const DigitRuns* digitRunsOf(std::string_view clip);
const SingleCharacterRun* singleCharacterRunOf(std::string_view clip);
const AboutBlockFacts* findAboutBlock(std::string_view block);
bool contains(const std::vector<std::string_view>& names, std::string_view name);

inline constexpr int kTwoPhasePairs = 35;
inline constexpr int kIdenticalPairs = 33;

}  // namespace audit
