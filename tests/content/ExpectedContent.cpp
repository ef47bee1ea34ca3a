/*
 * Holds the expected text facts as hand-written tables, with small lookups over them. Each public
 * table is a function-local static, built on the first call and handed out by const reference, so
 * references and pointers into it stay valid until the program ends. textClasses() is the one
 * table that is calculated: it joins contentClips() with the frame numbers in kTimings and the
 * clips in digitRuns(), adds six classes written out by hand, and sorts the result. Many tables
 * list only departures from a default, and the lookups turn a missing row into that default or a
 * null pointer. Class and block names are the keys between tables, so a renamed clip must change
 * in every table that lists it.
 */
#include "ExpectedContent.h"

#include <algorithm>
#include <charconv>

namespace audit {
namespace {

using T = Timing;

// Gives the sort key for textClasses(): "mvihehh1copy45_181" yields 181, not 45, because only the
// digits after the last underscore count. Text without digits in that place yields 0.
int finalNumber(std::string_view className) {
  int number = 0;
  // Without an underscore rfind returns npos, and npos + 1 wraps to 0, so the whole name is then
  // parsed.
  const auto underscore = className.rfind('_');
  const auto digits = className.substr(underscore + 1);
  // from_chars leaves number untouched when it finds no digits or the value does not fit an int,
  // so the 0 set above is what such a name returns.
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}

// The frame numbers behind one Timing value. textClasses() turns them into registrations;
// isTwoPhase() and holdFrameOf() pass single fields on.
struct TimingFacts {
  Timing timing;
  // The first frame of the only block or, with two phases, of the moving copy.
  int firstFrame;
  bool twoPhase;
  int restingLast;  // the last frame of the resting copy
  // For a one-phase timing this is also the last frame of the block's registration. For a
  // two-phase timing it equals restingLast. Only Static has none.
  std::optional<int> holdFrame;
};

// Every Timing value needs exactly one row, since timingFacts() counts on finding it. The 0 in the
// restingLast column of the rows without a second phase is a filler that textClasses() does not
// read. For example, OnePhaseLong gives one registration from 7 to 76, while TwoPhaseLongRest
// gives 8 to 14 and then 15 to 20.
const TimingFacts kTimings[] = {
    {T::OnePhaseFrom7, 7, false, 0, 15},    {T::OnePhaseFrom8, 8, false, 0, 15},
    {T::OnePhaseFrom9, 9, false, 0, 15},    {T::OnePhaseFrom14, 14, false, 0, 20},
    {T::OnePhaseFrom27, 27, false, 0, 33},  {T::OnePhaseLong, 7, false, 0, 76},
    {T::TwoPhaseFrom7, 7, true, 15, 15},    {T::TwoPhaseFrom8, 8, true, 15, 15},
    {T::TwoPhaseFrom9, 9, true, 15, 15},    {T::TwoPhaseFrom10, 10, true, 15, 15},
    {T::TwoPhaseLongRest, 8, true, 20, 20}, {T::Static, 1, false, 0, std::nullopt},
};

// Searches by the timing field, so the row order in kTimings need not follow the enum. The result
// is dereferenced without a test against the end, which holds only while each enumerator has a
// row: add the row together with a new enumerator.
const TimingFacts& timingFacts(Timing timing) {
  return *std::find_if(std::begin(kTimings), std::end(kTimings),
                       [&](const TimingFacts& t) { return t.timing == timing; });
}

// The moving copy ends on frame 14; the resting copy begins on frame 15.
constexpr int kMovingCopyLast = 14;
// Must stay one above kMovingCopyLast; otherwise the two copies of a clip would overlap or leave a
// frame without text.
constexpr int kRestingCopyFirst = 15;

}  // namespace

// Rows are positional: class name, timing, block, resting block. The resting block must be filled
// exactly when the timing is a two-phase one, because textClasses() chooses by timing and does not
// look at whether the name is empty. Block names cannot be worked out from the position or the
// class name: "__id18_" and "__id89_" do not occur here, and "mvimatn8_77" owns "__id7_".
const std::vector<ContentClip>& contentClips() {
  static const std::vector<ContentClip> clips = {
      {"mvimatn1_57", T::Static, "__id1_", ""},
      {"mvimatn2_62", T::Static, "__id2_", ""},
      {"mvimatn3_65", T::Static, "__id3_", ""},
      {"mvimatn4_68", T::Static, "__id4_", ""},
      {"mvimatn5_71", T::Static, "__id5_", ""},
      {"mvimatn6_74", T::Static, "__id6_", ""},
      {"mvimatn8_77", T::Static, "__id7_", ""},
      {"mvihehh1copy204_78", T::OnePhaseFrom8, "__id8_", ""},
      {"mvihehh1copy138_82", T::OnePhaseFrom8, "__id9_", ""},
      {"mvihehh1copy147_88", T::OnePhaseFrom8, "__id10_", ""},
      {"mvihehh1copy137_90", T::OnePhaseFrom8, "__id11_", ""},
      {"mvihehh1copy64_92", T::OnePhaseFrom8, "__id12_", ""},
      {"mvihehh1copy143_94", T::OnePhaseFrom8, "__id13_", ""},
      {"mvihehh1copy142_96", T::OnePhaseFrom8, "__id14_", ""},
      {"mvihehh1copy134_98", T::TwoPhaseFrom8, "__id15_", "__id16_"},
      {"mvihehh1copy132_100", T::OnePhaseFrom8, "__id17_", ""},
      {"mvihehh1copy79_104", T::OnePhaseFrom8, "__id19_", ""},
      {"mvihehh1copy150_109", T::OnePhaseFrom9, "__id20_", ""},
      {"mvihehh1copy148_111", T::TwoPhaseFrom8, "__id21_", "__id22_"},
      {"mvihehh1copy149_113", T::OnePhaseFrom8, "__id23_", ""},
      {"mvihehh1copy119_115", T::TwoPhaseLongRest, "__id24_", "__id25_"},
      {"mvihehh1copy89_117", T::OnePhaseFrom8, "__id26_", ""},
      {"mvihehh1copy83_119", T::OnePhaseFrom8, "__id27_", ""},
      {"mvihehh1copy84_121", T::OnePhaseFrom8, "__id28_", ""},
      {"mvihehh1copy82_123", T::OnePhaseFrom8, "__id29_", ""},
      {"mvihehh1copy133_125", T::TwoPhaseFrom8, "__id30_", "__id31_"},
      {"mvihehh1copy120_127", T::TwoPhaseFrom8, "__id32_", "__id33_"},
      {"mvihehh1copy122_129", T::TwoPhaseFrom8, "__id34_", "__id35_"},
      {"mvihehh1copy121_131", T::TwoPhaseFrom8, "__id36_", "__id37_"},
      {"mviemamorvan1copy45_133", T::OnePhaseFrom8, "__id38_", ""},
      {"mviemamorvan1copy44_135", T::TwoPhaseFrom8, "__id39_", "__id40_"},
      {"mvihehh1copy66_137", T::TwoPhaseFrom8, "__id41_", "__id42_"},
      {"mvihehh1copy67_139", T::OnePhaseFrom8, "__id43_", ""},
      {"mvihehh1copy47_143", T::OnePhaseFrom8, "__id44_", ""},
      {"mvihehh1copy41_146", T::OnePhaseFrom9, "__id45_", ""},
      {"mvihehh1copy71_148", T::TwoPhaseFrom9, "__id46_", "__id47_"},
      {"mvihehh1copy152_150", T::OnePhaseFrom8, "__id48_", ""},
      {"mvihehh1copy72_152", T::OnePhaseFrom8, "__id49_", ""},
      {"mvihehh1copy110_154", T::OnePhaseFrom8, "__id50_", ""},
      {"mvihehh1copy46_156", T::OnePhaseFrom8, "__id51_", ""},
      {"mvihehh1copy49_158", T::OnePhaseFrom8, "__id52_", ""},
      {"mvihehh1copy50_160", T::OnePhaseFrom8, "__id53_", ""},
      {"mvihehh1copy65_162", T::OnePhaseFrom8, "__id54_", ""},
      {"mvihehh1copy48_165", T::TwoPhaseFrom8, "__id55_", "__id56_"},
      {"mvihehh1copy42_167", T::TwoPhaseFrom8, "__id57_", "__id58_"},
      {"mvihehh1copy51_169", T::OnePhaseFrom8, "__id59_", ""},
      {"mvihehh1copy53_171", T::OnePhaseFrom8, "__id60_", ""},
      {"mvihehh1copy54_173", T::OnePhaseFrom8, "__id61_", ""},
      {"mvihehh1copy52_175", T::OnePhaseFrom8, "__id62_", ""},
      {"mvihehh1copy112_177", T::OnePhaseFrom8, "__id63_", ""},
      {"mvihehh1copy76_179", T::TwoPhaseFrom8, "__id64_", "__id65_"},
      {"mvihehh1copy45_181", T::TwoPhaseFrom8, "__id66_", "__id67_"},
      {"mvihazrattiral1copy17_183", T::OnePhaseLong, "__id68_", ""},
      {"mvihehh1copy68_184", T::OnePhaseFrom14, "__id69_", ""},
      {"mvihehh1copy44_186", T::OnePhaseFrom8, "__id70_", ""},
      {"mvihehh1copy93_188", T::TwoPhaseLongRest, "__id71_", "__id72_"},
      {"mvihehh1copy107_193", T::OnePhaseFrom8, "__id73_", ""},
      {"mvihehh1copy17_195", T::TwoPhaseFrom8, "__id74_", "__id75_"},
      {"mvikhemegah_199", T::OnePhaseFrom27, "__id76_", ""},
      {"mvihehh1copy36_200", T::OnePhaseFrom8, "__id77_", ""},
      {"mvihehh1copy12_202", T::OnePhaseFrom9, "__id78_", ""},
      {"mvihehh1copy24_204", T::TwoPhaseFrom8, "__id79_", "__id80_"},
      {"mvihehh1copy11_209", T::OnePhaseFrom8, "__id81_", ""},
      {"mvihehh1copy37_211", T::OnePhaseFrom8, "__id82_", ""},
      {"mvihehh1copy10_214", T::TwoPhaseFrom8, "__id83_", "__id84_"},
      {"mvikljh_216", T::TwoPhaseFrom8, "__id85_", "__id86_"},
      {"mvihehh1copy35_218", T::TwoPhaseFrom8, "__id87_", "__id88_"},
      {"mvihehh1copy135_225", T::TwoPhaseFrom8, "__id90_", "__id91_"},
      {"mvihehh1copy123_227", T::TwoPhaseFrom8, "__id92_", "__id93_"},
      {"mvihehh1copy15_232", T::OnePhaseFrom8, "__id94_", ""},
      {"mvihehh1copy117_234", T::TwoPhaseFrom8, "__id95_", "__id96_"},
      {"mvihehh1copy155_239", T::OnePhaseFrom8, "__id97_", ""},
      {"mvihehh1copy156_241", T::OnePhaseFrom8, "__id98_", ""},
      {"Symbol1jhv_245", T::OnePhaseFrom8, "__id99_", ""},
      {"mvihehh1copy6_246", T::OnePhaseFrom8, "__id100_", ""},
      {"mviintermm_250", T::Static, "__id101_", ""},
      {"mvihehh1copy20_253", T::TwoPhaseFrom8, "__id102_", "__id103_"},
      {"mvihehh1copy125_255", T::OnePhaseFrom8, "__id104_", ""},
      {"mvihehh1copy201_257", T::OnePhaseFrom7, "__id105_", ""},
      {"mvihehh1copy202_259", T::TwoPhaseFrom7, "__id106_", "__id107_"},
      {"mvihehh1copy126_261", T::OnePhaseFrom9, "__id108_", ""},
      {"mvihehh1copy97_265", T::TwoPhaseFrom9, "__id109_", "__id110_"},
      {"mvihehh1copy87_267", T::OnePhaseFrom8, "__id111_", ""},
      {"mvihehh1copy96_269", T::TwoPhaseFrom9, "__id112_", "__id113_"},
      {"mvihehh1copy77_271", T::OnePhaseFrom8, "__id114_", ""},
      {"mvihehh1copy98_273", T::TwoPhaseFrom10, "__id115_", "__id116_"},
      {"mvihehh1copy103_277", T::TwoPhaseFrom8, "__id117_", "__id118_"},
      {"mvihehh1copy104_279", T::TwoPhaseFrom8, "__id119_", "__id120_"},
      {"mvihehh1copy105_281", T::TwoPhaseFrom8, "__id121_", "__id122_"},
      {"mvihehh1copy106_283", T::OnePhaseFrom9, "__id123_", ""},
      {"mvihehh1copy_288", T::TwoPhaseFrom9, "__id124_", "__id125_"},
      {"mvihehh1copy2_290", T::OnePhaseFrom8, "__id126_", ""},
      {"mvihehh1copy3_292", T::OnePhaseFrom7, "__id127_", ""},
      {"mvihehh1copy4_294", T::TwoPhaseFrom8, "__id128_", "__id129_"},
      {"mvihehh1copy28_299", T::TwoPhaseFrom8, "__id130_", "__id131_"},
      {"mvihehh1copy8_301", T::OnePhaseFrom8, "__id132_", ""},
      {"mvihehh1copy19_303", T::OnePhaseFrom8, "__id133_", ""},
  };
  return clips;
}

// True for TwoPhaseLongRest as well as the TwoPhaseFrom values, so callers need not list the
// enumerators themselves.
bool isTwoPhase(Timing timing) { return timingFacts(timing).twoPhase; }

// Empty for Static, so test the result before using it. OnePhaseFrom14, for instance, gives 20.
std::optional<int> holdFrameOf(Timing timing) { return timingFacts(timing).holdFrame; }

// Built once by the lambda: first the six classes that are not content clips, then one entry
// derived from each row of contentClips(), then the sort. The lambda calls contentClips() and
// digitRuns(), so neither of those may come to call textClasses(), or the static would be entered
// again during its own initialization.
const std::vector<TextClassFacts>& textClasses() {
  static const std::vector<TextClassFacts> classes = [] {
    const auto S = kStaticService, F = kFieldService;
    // These six are written in full because their registrations do not follow the Timing patterns.
    // A registration's name need not be unique within a class: "Symbol1jhgf_311" registers
    // "__id139_" three times, told apart only by first frames 1, 2 and 3. In "mvidar_305" the
    // field spans 8 to 15, while the two static blocks share that span as 8 to 14 and 15 to 15.
    std::vector<TextClassFacts> all = {
        {"mviarrmspelum_11", F, {{S, "__id0_", 1, 1, false}}, std::nullopt, 1, false, false},
        {"mvidar_305",
         F,
         {{F, "textField_4", 8, 15, true},
          {S, "__id134_", 8, 14, true},
          {S, "__id135_", 15, 15, true}},
         15,
         0,
         false,
         false},
        {"mvimatninterdar_308",
         S,
         {{S, "__id136_", 1, 1, false}, {S, "__id137_", 1, 1, false}},
         std::nullopt,
         1,
         false,
         false},
        {"Symbol1_309", S, {{S, "__id138_", 1, 1, false}}, std::nullopt, 1, false, false},
        {"zekfgh_310",
         F,
         {{F, "fka", 1, 1, false}, {F, "textField_5", 1, 1, false}},
         std::nullopt,
         1,
         false,
         false},
        {"Symbol1jhgf_311",
         S,
         {{S, "__id139_", 1, -1, false},
          {S, "__id139_", 2, -1, false},
          {S, "__id139_", 3, -1, false}},
         std::nullopt,
         4,
         false,
         false},
    };
    // Everything added here uses the static service and is marked as a content clip; the six
    // entries above carry false for that flag.
    for (const ContentClip& clip : contentClips()) {
      const TimingFacts& timing = timingFacts(clip.timing);
      // Positional, so it must follow the field order of TextClassFacts. The frame count starts at
      // 0, which leaves it open from the hold frame on; only the Static branch below replaces it.
      TextClassFacts facts{clip.className, S, {}, timing.holdFrame, 0, false, true};
      // Derived from digitRuns() so that the font flag and the digit table cannot disagree.
      // "mvimatn1_57" is listed there and gets true; "mvimatn2_62" is not and keeps false.
      facts.usesFont6 = std::any_of(digitRuns().begin(), digitRuns().end(),
                                    [&](const DigitRuns& d) { return d.clip == clip.className; });
      // Static has to be tested before the last branch: it is not two-phase either, but it has no
      // hold frame, and the last branch dereferences that optional.
      if (clip.timing == Timing::Static) {
        facts.registrations.push_back({S, clip.block, 1, 1, false});
        facts.frameCount = 1;
      } else if (timing.twoPhase) {
        // The moving copy goes in before the resting copy because the vector keeps registration
        // order. For "mvihehh1copy119_115" this gives "__id24_" on frames 8 to 14 and "__id25_" on
        // 15 to 20.
        facts.registrations.push_back({S, clip.block, timing.firstFrame, kMovingCopyLast, true});
        facts.registrations.push_back(
            {S, clip.restingBlock, kRestingCopyFirst, timing.restingLast, true});
      } else {
        // One block covers the whole span up to the hold frame: "mvikhemegah_199" gets "__id76_"
        // on frames 27 to 33. The optional always has a value here, since only Static lacks one.
        facts.registrations.push_back({S, clip.block, timing.firstFrame, *timing.holdFrame, true});
      }
      all.push_back(std::move(facts));
    }
    // Moves the hand-written classes to their places: 11 comes before the first clip, 57, while
    // 305 and 308 to 311 follow the last clip, 303. The comparison is numeric; comparing the names
    // as text would order them by their prefixes. Equal numbers would keep their insertion order.
    std::stable_sort(all.begin(), all.end(), [](const TextClassFacts& a, const TextClassFacts& b) {
      return finalNumber(a.className) < finalNumber(b.className);
    });
    return all;
  }();
  return classes;
}

// Needs the exact full name, final number included, and returns null for any other. The pointer
// refers to the entry inside the static table, so the caller must not free it.
const TextClassFacts* findTextClass(std::string_view className) {
  const auto& all = textClasses();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const TextClassFacts& c) { return c.className == className; });
  return it == all.end() ? nullptr : &*it;
}

// Written by hand, not derived: these are the eight Static clips and the four hand-written classes
// whose frameCount is 1 in textClasses(). A clip that changes to or from Static in contentClips()
// must be added or removed here too. The names are in no numeric order.
const std::vector<std::string_view>& singleFrameClasses() {
  static const std::vector<std::string_view> classes = {
      "Symbol1_309", "zekfgh_310",  "mviarrmspelum_11", "mviintermm_250",
      "mvimatn1_57", "mvimatn2_62", "mvimatn3_65",      "mvimatn4_68",
      "mvimatn5_71", "mvimatn6_74", "mvimatn8_77",      "mvimatninterdar_308",
  };
  return classes;
}

// Sizes are kept as text, as are the other settings, so their spelling matters. A clip belongs in
// one row at most, because sizeOf() stops at the first row that lists it.
const std::vector<ValueForClips>& fontSizes() {
  static const std::vector<ValueForClips> sizes = {
      {"39", {"mvihehh1copy143_94"}},
      {"40",
       {"mvihehh1copy137_90", "mvihehh1copy142_96", "mvihehh1copy84_121", "mvihehh1copy47_143",
        "mvihehh1copy152_150", "mvihehh1copy110_154", "mvihehh1copy54_173", "mvihehh1copy104_279",
        "mvihehh1copy4_294"}},
      {"41", {"mvihehh1copy82_123", "mvihehh1copy77_271"}},
      {"42",
       {"mvimatn1_57", "mvihehh1copy83_119", "mvihehh1copy120_127", "mvihehh1copy72_152",
        "mvihehh1copy49_158", "mvihehh1copy52_175"}},
      {"43", {"mvihehh1copy53_171", "mvihehh1copy17_195", "mvihehh1copy24_204"}},
      {"44",
       {"mvihehh1copy138_82", "mvihehh1copy149_113", "mvihehh1copy89_117", "mvihehh1copy121_131",
        "mviemamorvan1copy45_133", "mvihehh1copy71_148", "mvihehh1copy46_156", "mvihehh1copy50_160",
        "mvihehh1copy48_165", "mvihehh1copy42_167", "mvihehh1copy112_177", "mvihehh1copy2_290",
        "mvihehh1copy19_303"}},
      {"46", {"mvihehh1copy20_253"}},
      {"54", {"mvikhemegah_199"}},
      {"56", {"mvihazrattiral1copy17_183"}},
      {"60", {"mviemamorvan1copy44_135"}},
  };
  return sizes;
}

// The percentages are strings: "0.00%" and "0.000000%" are the same number but do not compare
// equal, so keep the exact form when editing.
const std::vector<ValueForClips>& trackings() {
  static const std::vector<ValueForClips> values = {
      {"-3.50%",
       {"mvihehh1copy143_94", "mvihehh1copy79_104", "mvihehh1copy82_123", "mvihehh1copy152_150",
        "mvihehh1copy46_156"}},
      {"-4.00%",
       {"mvihehh1copy138_82", "mvihehh1copy84_121", "mvihehh1copy120_127", "mvihehh1copy121_131",
        "mviemamorvan1copy45_133", "mvihehh1copy11_209"}},
      {"-4.50%", {"mvihehh1copy24_204"}},
      {"0.00%", {"mviintermm_250"}},
  };
  return values;
}

// Holds only opacities that apply to both copies of a clip. One that differs between copies
// belongs in movingCopyAlpha(), and one for a single character in singleCharacterRuns().
const std::vector<ValueForClips>& textAlphas() {
  static const std::vector<ValueForClips> values = {
      {"0.97", {"mvihehh1copy137_90", "mvihehh1copy64_92"}},
      {"0.96", {"mvimatn3_65"}},
  };
  return values;
}

// alphaOf() does not consult this value: for "mvihehh1copy97_265" it still returns "1", which is
// right for the resting copy "__id110_". Code that looks at the moving copy "__id109_", frames 9
// to 14, has to ask here first.
const MovingCopyAlpha& movingCopyAlpha() {
  static const MovingCopyAlpha value{"mvihehh1copy97_265", "0.75"};
  return value;
}

// Paragraph numbers start at 1, as 0 is taken for every paragraph. The 4 for "mvihehh1copy44_186"
// is its last paragraph, since paragraphsAndRuns() gives that clip four; its other three keep the
// ordinary alignment.
const std::vector<ParagraphAlignment>& contentAlignments() {
  static const std::vector<ParagraphAlignment> values = {
      {"mvimatn2_62", 0, "justify", "end"},
      {"mvimatn4_68", 0, "justify", "end"},
      {"mvihehh1copy89_117", 0, "justify", "end"},
      {"mvihehh1copy44_186", 4, "justify", "center"},
  };
  return values;
}

const std::vector<ParagraphTabStop>& tabStops() {
  static const std::vector<ParagraphTabStop> values = {
      {"mvihehh1copy2_290", 0, "s213.98828125"},
      {"mvimatn5_71", 0, "s381.9765625"},
  };
  return values;
}

// The numbers are paragraph, run and length, both positions counted from 1. {1, 2, 3} therefore
// means the second run of the first paragraph, three characters long, whereas {1, 0, 0} for
// "mvihehh1copy47_143" covers all runs of the first of its two paragraphs and leaves the second
// out.
const std::vector<WrittenOutRun>& writtenOutRuns() {
  static const std::vector<WrittenOutRun> runs = {
      {"mvimatn2_62", 0, 0, 0},         {"mvimatn4_68", 0, 0, 0},
      {"mvihehh1copy152_150", 0, 0, 0}, {"mvihehh1copy52_175", 0, 0, 0},
      {"mvihehh1copy47_143", 1, 0, 0},  {"mvimatn6_74", 0, 0, 0},
      {"mvihehh1copy15_232", 1, 2, 3},  {"mvikhemegah_199", 1, 2, 3},
  };
  return runs;
}

// The pairs override the clip's usual settings for that one run, and keys not listed stay as they
// are. For "mvihehh1copy45_181" sizeOf() gives "45", yet its last run, a space, has "42". Keep one
// row per clip, since singleCharacterRunOf() returns just the first.
const std::vector<SingleCharacterRun>& singleCharacterRuns() {
  static const std::vector<SingleCharacterRun> runs = {
      {"mvihehh1copy71_148",
       U':',
       RunPlace::FirstOfFirstParagraph,
       {{"trackingRight", "0.00%"}, {"textAlpha", "0.75"}}},
      {"mvihehh1copy45_181",
       U' ',
       RunPlace::Last,
       {{"fontSize", "42"}, {"trackingRight", "0.00%"}, {"textAlpha", "0.75"}}},
      {"mvihehh1copy15_232",
       U' ',
       RunPlace::Last,
       {{"trackingRight", "0.00%"}, {"textAlpha", "0.75"}}},
      {"mvihehh1copy155_239", U' ', RunPlace::Last, {{"trackingRight", "0.00%"}}},
      {"mvihehh1copy105_281",
       U' ',
       RunPlace::First,
       {{"trackingRight", "0.00%"}, {"textAlpha", "0.75"}}},
      {"mvihehh1copy19_303", U' ', RunPlace::Last, {{"textAlpha", "0.75"}}},
  };
  return runs;
}

// Each row is paragraphs, runs, then the clips with those counts. Runs are counted over the whole
// block, so they can never be fewer than the paragraphs when each paragraph holds at least one.
// "mvihehh1copy71_148" has 2 and 3: one run per paragraph plus the single colon listed in
// singleCharacterRuns().
const std::vector<ParagraphsAndRuns>& paragraphsAndRuns() {
  static const std::vector<ParagraphsAndRuns> values = {
      {1,
       2,
       {"mvihehh1copy45_181", "mvihehh1copy155_239", "mvihehh1copy105_281", "mvihehh1copy19_303"}},
      {1,
       3,
       {"mvihehh1copy66_137", "mvihehh1copy36_200", "mvihehh1copy11_209", "mvihehh1copy156_241",
        "mvihehh1copy20_253", "mvihehh1copy97_265", "mvihehh1copy77_271", "mvihehh1copy103_277",
        "mvihehh1copy2_290", "mvihehh1copy4_294"}},
      {1, 4, {"mvihehh1copy15_232"}},
      {1, 5, {"mvikhemegah_199", "mvihehh1copy35_218"}},
      {2,
       2,
       {"mvimatn5_71", "mvimatn6_74", "mvihehh1copy204_78", "mvihehh1copy134_98",
        "mviemamorvan1copy45_133", "mvihehh1copy47_143", "mvihehh1copy49_158", "mviintermm_250",
        "mvihehh1copy104_279"}},
      {2, 3, {"mvihehh1copy71_148"}},
      {2, 4, {"mvimatn1_57"}},
      {3, 3, {"mvihehh1copy149_113", "mvihehh1copy89_117", "mvihehh1copy68_184"}},
      {4, 4, {"mvihehh1copy44_186"}},
  };
  return values;
}

// Both clips also stand under two paragraphs and two runs in paragraphsAndRuns(), so the empty
// paragraph is included in those counts.
const std::vector<std::string_view>& emptyLastParagraphClips() {
  static const std::vector<std::string_view> clips = {"mvihehh1copy204_78", "mvihehh1copy104_279"};
  return clips;
}

// The third value must agree with the run count in paragraphsAndRuns(): "mvihehh1copy35_218" has 5
// in both, of which 2 are digit runs. Only "mvimatn1_57" names a paragraph, and it is the only
// clip here with more than one. Adding or removing a row also changes usesFont6 in textClasses().
const std::vector<DigitRuns>& digitRuns() {
  static const std::vector<DigitRuns> values = {
      {"mvimatn1_57", 1, 4, 2, false},         {"mvihehh1copy66_137", 1, 3, 0, false},
      {"mvikhemegah_199", 1, 5, 0, false},     {"mvihehh1copy36_200", 1, 3, 0, false},
      {"mvihehh1copy11_209", 1, 3, 0, false},  {"mvihehh1copy35_218", 2, 5, 0, false},
      {"mvihehh1copy156_241", 1, 3, 0, false}, {"mvihehh1copy20_253", 1, 3, 0, false},
      {"mvihehh1copy97_265", 1, 3, 0, false},  {"mvihehh1copy77_271", 1, 3, 0, false},
      {"mvihehh1copy103_277", 1, 3, 0, false}, {"mvihehh1copy2_290", 1, 3, 0, true},
      {"mvihehh1copy4_294", 1, 3, 0, false},
  };
  return values;
}

// Written as escapes because the characters themselves could not be seen in the source. Each is a
// whole code point, so UTF-8 text has to be decoded before comparing: U+200F takes three bytes
// there and U+00A0 two.
const std::vector<InvisibleCharacter>& invisibleCharacters() {
  static const std::vector<InvisibleCharacter> characters = {
      {U'\u200F',
       "U+200F RIGHT-TO-LEFT MARK",
       {"mvihehh1copy204_78", "mvihehh1copy89_117", "mvihehh1copy83_119", "mvihehh1copy84_121",
        "mvihehh1copy82_123", "mvihehh1copy47_143", "mvihehh1copy112_177", "mvihehh1copy68_184",
        "mvihehh1copy44_186", "mvihehh1copy28_299", "mvihehh1copy19_303"}},
      {U'\u200C',
       "U+200C ZERO WIDTH NON-JOINER",
       {"mvihehh1copy150_109", "mvihehh1copy149_113", "mvihehh1copy41_146", "mvihehh1copy49_158"}},
      {U'\u00A0',
       "U+00A0 NO-BREAK SPACE",
       {"mvihehh1copy120_127", "mvihehh1copy66_137", "mvihehh1copy3_292"}},
  };
  return characters;
}

// One row per clip, not per block, in the same order as contentClips(). A new clip needs a row
// here, as there is no default box. Values such as 764.15 have no exact binary form, so a size
// that was calculated or rounded elsewhere may differ in its last bits.
const std::vector<ClipBox>& contentBoxes() {
  static const std::vector<ClipBox> boxes = {
      {"mvimatn1_57", 764.15, 204.05},
      {"mvimatn2_62", 685.75, 121.05},
      {"mvimatn3_65", 747.9, 173.3},
      {"mvimatn4_68", 764.15, 114.05},
      {"mvimatn5_71", 812.6, 225.55},
      {"mvimatn6_74", 702.35, 221.95},
      {"mvimatn8_77", 640.5, 115.65},
      {"mvihehh1copy204_78", 711.8, 225.65},
      {"mvihehh1copy138_82", 718.25, 215.6},
      {"mvihehh1copy147_88", 776.85, 222.05},
      {"mvihehh1copy137_90", 764.15, 200.4},
      {"mvihehh1copy64_92", 764.15, 118},
      {"mvihehh1copy143_94", 726.6, 194.1},
      {"mvihehh1copy142_96", 783.4, 109.4},
      {"mvihehh1copy134_98", 758.65, 220.85},
      {"mvihehh1copy132_100", 789.95, 220.45},
      {"mvihehh1copy79_104", 764.15, 119.85},
      {"mvihehh1copy150_109", 764.15, 224.55},
      {"mvihehh1copy148_111", 747.9, 219.25},
      {"mvihehh1copy149_113", 758.65, 218.2},
      {"mvihehh1copy119_115", 758.65, 174.5},
      {"mvihehh1copy89_117", 824.1, 215},
      {"mvihehh1copy83_119", 764.15, 207.15},
      {"mvihehh1copy84_121", 797.65, 255.55},
      {"mvihehh1copy82_123", 764.15, 259.15},
      {"mvihehh1copy133_125", 795.5, 223.95},
      {"mvihehh1copy120_127", 764.15, 208.15},
      {"mvihehh1copy122_129", 792.8, 118},
      {"mvihehh1copy121_131", 702.35, 216},
      {"mviemamorvan1copy45_133", 764.15, 166.1},
      {"mviemamorvan1copy44_135", 1159.35, 205.9},
      {"mvihehh1copy66_137", 789.95, 220.25},
      {"mvihehh1copy67_139", 718.25, 167},
      {"mvihehh1copy47_143", 824.2, 154},
      {"mvihehh1copy41_146", 764.15, 222.85},
      {"mvihehh1copy71_148", 789.95, 221.8},
      {"mvihehh1copy152_150", 764.15, 118},
      {"mvihehh1copy72_152", 764.15, 118},
      {"mvihehh1copy110_154", 764.15, 118},
      {"mvihehh1copy46_156", 764.15, 118},
      {"mvihehh1copy49_158", 733.1, 255.5},
      {"mvihehh1copy50_160", 740.45, 166},
      {"mvihehh1copy65_162", 764.15, 220.15},
      {"mvihehh1copy48_165", 752.3, 213.8},
      {"mvihehh1copy42_167", 758.65, 217.5},
      {"mvihehh1copy51_169", 770.2, 225.95},
      {"mvihehh1copy53_171", 764.15, 118},
      {"mvihehh1copy54_173", 764.15, 200.7},
      {"mvihehh1copy52_175", 776.85, 204.85},
      {"mvihehh1copy112_177", 783.4, 218},
      {"mvihehh1copy76_179", 748.6, 118},
      {"mvihehh1copy45_181", 789.95, 221.15},
      {"mvihazrattiral1copy17_183", 1185.95, 177.45},
      {"mvihehh1copy68_184", 770.2, 223.65},
      {"mvihehh1copy44_186", 824.15, 220.05},
      {"mvihehh1copy93_188", 795.5, 119.45},
      {"mvihehh1copy107_193", 799.35, 218.45},
      {"mvihehh1copy17_195", 702.35, 113},
      {"mvikhemegah_199", 1101.4, 146.1},
      {"mvihehh1copy36_200", 764.15, 118},
      {"mvihehh1copy12_202", 781.25, 118},
      {"mvihehh1copy24_204", 736.4, 118},
      {"mvihehh1copy11_209", 719.95, 118},
      {"mvihehh1copy37_211", 598.45, 122.65},
      {"mvihehh1copy10_214", 764.15, 221.65},
      {"mvikljh_216", 659.9, 51},
      {"mvihehh1copy35_218", 668.3, 121.55},
      {"mvihehh1copy135_225", 764.15, 116.25},
      {"mvihehh1copy123_227", 711.8, 224.25},
      {"mvihehh1copy15_232", 799.35, 218.65},
      {"mvihehh1copy117_234", 718.25, 218.95},
      {"mvihehh1copy155_239", 726.6, 118.35},
      {"mvihehh1copy156_241", 764.15, 122.05},
      {"Symbol1jhv_245", 655.2, 116.75},
      {"mvihehh1copy6_246", 733.1, 172.6},
      {"mviintermm_250", 806.35, 219.85},
      {"mvihehh1copy20_253", 740.45, 224.15},
      {"mvihehh1copy125_255", 747.9, 118.85},
      {"mvihehh1copy201_257", 764.15, 122.55},
      {"mvihehh1copy202_259", 752.3, 169.4},
      {"mvihehh1copy126_261", 758.65, 120.95},
      {"mvihehh1copy97_265", 733.1, 226.15},
      {"mvihehh1copy87_267", 795.5, 114.55},
      {"mvihehh1copy96_269", 799.35, 118.25},
      {"mvihehh1copy77_271", 776.85, 204.55},
      {"mvihehh1copy98_273", 422.05, 58.05},
      {"mvihehh1copy103_277", 783.4, 175},
      {"mvihehh1copy104_279", 702.35, 248.95},
      {"mvihehh1copy105_281", 764.15, 220.95},
      {"mvihehh1copy106_283", 711.8, 172.5},
      {"mvihehh1copy_288", 718.25, 219.35},
      {"mvihehh1copy2_290", 711.8, 219.7},
      {"mvihehh1copy3_292", 726.6, 223.05},
      {"mvihehh1copy4_294", 770.2, 155.05},
      {"mvihehh1copy28_299", 733.1, 226.75},
      {"mvihehh1copy8_301", 758.65, 221.45},
      {"mvihehh1copy19_303", 747.9, 169.4},
  };
  return boxes;
}

// One row per block, not per registration: "__id139_" is registered three times but described
// once. The clip name repeats where a class has several blocks, so the block name is the key. The
// two notice copies share box and settings and differ in their runs, 3 in the moving copy and 4 in
// the resting one.
const std::vector<AboutBlockFacts>& aboutBlocks() {
  // Shared by "__id139_" and "fka", each of which gets its own copy. It has to be declared before
  // blocks, whose initializer reads it.
  static const std::vector<KeyValue> allFive = {{"backgroundAlpha", "1"},
                                                {"backgroundColor", "transparent"},
                                                {"lineThrough", "false"},
                                                {"locale", "en_AE"},
                                                {"textDecoration", "none"}};
  // The last field has two different empty states: std::nullopt sets no common list of keys, while
  // an empty vector says that no optional key is written out. The vector type must be spelled out
  // for the second, because a bare {} would initialize the optional as unset.
  static const std::vector<AboutBlockFacts> blocks = {
      {"mvidar_305", "textField_4", 260.05, 59, "45", "end", "start", "interWord", "#000000",
       "115.897436%", "0.00%", 1, 1, std::vector<KeyValue>{{"textDecoration", "underline"}}},
      {"mvidar_305", "__id134_", 551.2, 101, "25", "justify", "end", "interWord", "#000000",
       "115.897436%", "-3.00%", 3, 3, std::nullopt},
      {"mvidar_305", "__id135_", 551.2, 101, "25", "justify", "end", "interWord", "#000000",
       "115.897436%", "-3.00%", 3, 4, std::nullopt},
      {"mvimatninterdar_308", "__id136_", 497.15, 279.05, "35", "justify", "start", "interWord",
       "#000000", "115.897436%", "-3.00%", 2, 2, std::vector<KeyValue>{}},
      {"mvimatninterdar_308", "__id137_", 614.35, 113.35, "56", "center", "start", "interWord",
       "#660000", "115.897436%", "-3.00%", 1, 1,
       std::vector<KeyValue>{
           {"lineThrough", "false"}, {"locale", "en_AE"}, {"textDecoration", "none"}}},
      {"Symbol1_309", "__id138_", 149.05, 41.05, "33", "justify", "end", "interWord", "#000000",
       "115.897436%", "-3.00%", 1, 1, std::vector<KeyValue>{}},
      {"mviarrmspelum_11", "__id0_", 542.1, 120.05, "32", "center", "end", "distribute", "#000000",
       "0.00%", "-3.00%", 1, 1, std::vector<KeyValue>{}},
      {"Symbol1jhgf_311", "__id139_", 205.55, 42.55, "30", "start", "center", "distribute",
       "#000000", "131.00%", "0.000000%", 1, 1, allFive},
      {"zekfgh_310", "fka", 230.1, 62, "32", "start", "center", "distribute", "#000000", "111.00%",
       "0.000000%", 1, 1, allFive},
      {"zekfgh_310", "textField_5", 351.9, 59, "32", "end", "start", "interWord", "#666666",
       "115.897436%", "0.00%", 1, 1, std::vector<KeyValue>{{"textDecoration", "underline"}}},
  };
  return blocks;
}

// These are block names, not class names, so pass a block to contains() when testing against this
// list.
const std::vector<std::string_view>& blocksWithLatinLetters() {
  static const std::vector<std::string_view> blocks = {"textField_4", "textField_5", "__id134_",
                                                       "__id135_"};
  return blocks;
}

namespace {

// Shared by sizeOf(), trackingOf() and alphaOf(). The first row that lists the clip wins, and
// otherwise is returned unchanged when none does. The result is a view, so the text behind the
// table and the default must outlive it; the callers pass constants.
std::string_view valueFor(const std::vector<ValueForClips>& table, std::string_view clip,
                          std::string_view otherwise) {
  for (const ValueForClips& row : table) {
    if (contains(row.clips, clip)) return row.value;
  }
  return otherwise;
}

}  // namespace

// Compares whole names, case included; an empty list gives false. The scan is linear, which suits
// the short lists here.
bool contains(const std::vector<std::string_view>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Knows content clips only: "mvidar_305" gives null here although findTextClass() finds it. A null
// result therefore does not mean that the class has no text.
const ContentClip* findContentClip(std::string_view className) {
  const auto& all = contentClips();
  auto it = std::find_if(all.begin(), all.end(),
                         [&](const ContentClip& c) { return c.className == className; });
  return it == all.end() ? nullptr : &*it;
}

// Cannot tell an ordinary clip from an unknown name, as both give "45". It must not be used for
// the about section: "mvidar_305" would give "45", while its block "__id134_" has "25" in
// aboutBlocks(). Check with findContentClip() first if the name may be wrong.
std::string_view sizeOf(std::string_view clip) {
  return valueFor(fontSizes(), clip, kOrdinarySize);
}

// For example, "mvihehh1copy24_204" gives "-4.50%" and an unlisted clip "-3.00%". Single-character
// runs may still depart from it.
std::string_view trackingOf(std::string_view clip) {
  return valueFor(trackings(), clip, kOrdinaryTracking);
}

// Gives the value for the clip as a whole: "0.96" for "mvimatn3_65", "1" when unlisted.
std::string_view alphaOf(std::string_view clip) {
  return valueFor(textAlphas(), clip, kOrdinaryAlpha);
}

// Returns a new value with the two counts only, so the row's list of clips is not copied.
// "mvikhemegah_199" gives 1 and 5; a name in no row, known or not, gives 1 and 1.
ParagraphsAndRuns paragraphsAndRunsOf(std::string_view clip) {
  for (const ParagraphsAndRuns& row : paragraphsAndRuns()) {
    if (contains(row.clips, clip)) return {row.paragraphs, row.runs, {}};
  }
  return {1, 1, {}};
}

// Null means that the clip has no digit runs, the same condition under which textClasses() leaves
// usesFont6 false.
const DigitRuns* digitRunsOf(std::string_view clip) {
  for (const DigitRuns& row : digitRuns()) {
    // The loop variable has to stay a reference: its address is that of the row in the static
    // table, whereas the address of a copy would dangle after the return.
    if (row.clip == clip) return &row;
  }
  return nullptr;
}

// Null is the usual answer, as only six clips have such a run. Test for it before reading place or
// differing.
const SingleCharacterRun* singleCharacterRunOf(std::string_view clip) {
  for (const SingleCharacterRun& row : singleCharacterRuns()) {
    if (row.clip == clip) return &row;
  }
  return nullptr;
}

// Takes a block name such as "fka", not a class name. Blocks of content clips, "__id1_" for
// instance, are not in aboutBlocks() and give null.
const AboutBlockFacts* findAboutBlock(std::string_view block) {
  for (const AboutBlockFacts& row : aboutBlocks()) {
    if (row.block == block) return &row;
  }
  return nullptr;
}

}  // namespace audit
