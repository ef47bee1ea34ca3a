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

// The classes whose only text frame is frame 1.
const std::vector<std::string_view>& singleFrameClasses();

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

// Characters that print no glyph of their own, and the clips whose text holds them.
struct InvisibleCharacter {
  char32_t character;
  std::string_view name;
  std::vector<std::string_view> clips;
};
const std::vector<InvisibleCharacter>& invisibleCharacters();

// ---- Boxes -------------------------------------------------------------------------------------

// The box of every content clip's blocks (both copies of a two-phase clip share it), by the final
// number of the class names; the boxes are fixed, the texts are fitted to them.
struct ClipBox {
  std::string_view clip;
  double width;
  double height;
};
const std::vector<ClipBox>& contentBoxes();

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
  // The optional keys every run writes out; unset for the feedback notice, whose runs differ.
  std::optional<std::vector<KeyValue>> writtenOut;
};
const std::vector<AboutBlockFacts>& aboutBlocks();

inline constexpr std::string_view kNoticeMovingCopy = "__id134_";
inline constexpr std::string_view kNoticeRestingCopy = "__id135_";
inline constexpr std::string_view kHighlight = "#00ffff";
inline constexpr std::string_view kCaptionBlock = "__id138_";
inline constexpr std::string_view kIntroduction = "__id136_";
inline constexpr std::string_view kLinkField = "textField_4";
inline constexpr std::string_view kAddressField = "textField_5";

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

}  // namespace audit
