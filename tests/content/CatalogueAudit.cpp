#include <algorithm>
#include <charconv>

#include "ContentAudit.h"
#include "GuideTexts.h"
#include "MarkupChecks.h"

namespace audit {
namespace {

using guide::ContentKind;
using guide::MarkupParagraph;
using guide::MarkupRun;

// The type of the content clips, as a reader sees it: the house's face, white, bold and upright,
// at the one line height, in a size and tracking that read well on the stage.
struct TypeRange {
  std::string_view key;
  double least;
  double most;
};
constexpr TypeRange kTypeRanges[] = {
    {"fontSize", 36, 60},
    {"trackingRight", -5, 0},
    {"textAlpha", 0.75, 1},
};
constexpr std::pair<std::string_view, std::string_view> kFixedRunValues[] = {
    {"color", "#ffffff"},
    {"fontStyle", "normal"},
    {"fontWeight", "bold"},
    {"kerning", "auto"},
    {"lineHeight", kOrdinaryLineHeight},
    {"textRotation", "auto"},
};
// The optional run keys that a run may write out, all of them or none: their defaults.
const std::vector<std::string> kWrittenDefaults = {"lineThrough=false", "locale=en_AE",
                                                   "textDecoration=none"};

std::optional<double> numberIn(std::string_view text) {
  if (text.ends_with('%')) text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A run that carries one space or punctuation mark may differ in size, tracking and opacity from
// the runs around it: nothing a reader reads changes.
bool isLoneMark(const MarkupRun& run) {
  const auto text = decode(run.text);
  return text.size() == 1 && !isArabicLetter(text[0]) && !isDigit(text[0]);
}

void checkRun(const std::string& where, std::size_t p, std::size_t r, const MarkupRun& run,
              const MarkupRun* model, Messages& out) {
  for (const auto& [key, value] : kFixedRunValues) {
    if (run.value(key) != value) {
      report(out, where,
             runPlace(p, r) + std::string(key) + " is " + quoted(run.value(key)) +
                 ", the type of " + "every content text is " + quoted(value));
    }
  }
  for (const auto& [key, least, most] : kTypeRanges) {
    const auto value = numberIn(run.value(key));
    if (!value || *value < least || *value > most) {
      report(out, where,
             runPlace(p, r) + std::string(key) + " is " + quoted(run.value(key)) +
                 ", outside what reads well (" + std::to_string(least) + " to " +
                 std::to_string(most) + ")");
    }
    if (model && !isLoneMark(run) && run.value(key) != model->value(key)) {
      report(out, where,
             runPlace(p, r) + std::string(key) + " is " + quoted(run.value(key)) +
                 " beside the block's " + quoted(model->value(key)) +
                 ": a block's words share one size, tracking and opacity");
    }
  }
  const bool digits = holdsDigit(run.text);
  const std::string_view family = digits ? kCompset : kGuideArabic;
  if (run.value("fontFamily") != family) {
    report(out, where,
           runPlace(p, r) + "fontFamily is " + quoted(run.value("fontFamily")) + ", expected " +
               quoted(family) + (digits ? " for a run of digits" : " for a run of words"));
  }
  if (digits) {
    std::string form = run.text;
    if (form.ends_with(' ')) form.pop_back();
    const bool onlyDigits =
        !form.empty() && form.size() <= 3 &&
        std::all_of(form.begin(), form.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!onlyDigits) {
      report(out, where,
             runPlace(p, r) + "the digit run holds " + quoted(run.text) +
                 ", expected one to three digits, a space after them at most");
    }
  }
  const auto written = writtenOptionalKeys(run);
  if (!written.empty() && written != kWrittenDefaults) {
    report(out, where,
           runPlace(p, r) + "writes out the optional keys " + listOrNone(written) +
               ", expected none or " + listOrNone(kWrittenDefaults));
  }
}

void checkParagraph(const std::string& where, std::size_t p, const MarkupParagraph& paragraph,
                    Messages& out) {
  const std::pair<std::string_view, std::vector<std::string_view>> allowed[] = {
      {"textAlign", {"end", "justify"}},
      {"textAlignLast", {"start", "end", "center"}},
      {"textJustify", {"interWord"}},
  };
  for (const auto& [key, values] : allowed) {
    if (!contains(values, paragraph.setting(key))) {
      report(out, where,
             paragraphPlace(p) + std::string(key) + " is " + quoted(paragraph.setting(key)) +
                 ", which sets a right-to-left text against the wrong edge");
    }
  }
}

void checkBlock(const AuditedBlock& block, Messages& out) {
  const std::string where = block.label();
  const auto& paragraphs = block.facts.paragraphs;
  const MarkupRun* model = nullptr;
  for (const auto* run : block.runs()) {
    if (!isLoneMark(*run) && !holdsDigit(run->text)) {
      model = run;
      break;
    }
  }
  for (std::size_t p = 1; p <= paragraphs.size(); ++p) {
    const MarkupParagraph& paragraph = paragraphs[p - 1];
    checkParagraph(where, p, paragraph, out);
    for (std::size_t r = 1; r <= paragraph.runs.size(); ++r) {
      const MarkupRun& run = paragraph.runs[r - 1];
      checkRun(where, p, r, run, model, out);
      if (r > 1 && run.written == paragraph.runs[r - 2].written) {
        report(out, where,
               runPlace(p, r) +
                   "carries the same keys and values as the run before "
                   "it: run boundaries stand only where settings change");
      }
    }
    const bool empty = paragraph.text().empty();
    const bool last = p == paragraphs.size();
    if (empty && (!last || p == 1)) {
      report(out, where, paragraphPlace(p) + "the paragraph is empty");
    } else if (empty && paragraph.runs.size() != 1) {
      report(out, where, paragraphPlace(p) + "the empty last paragraph is not one run");
    }
  }
}

void checkTiming(const guide::CatalogueEntry& clip, const RecordedInstance& instance,
                 Messages& out) {
  const std::string& cls = clip.className;
  if (!clip.holdFrame) {
    if (instance.heldAt) {
      report(out, cls,
             "holds on frame " + std::to_string(instance.heldAt) +
                 ", but a static clip has no frame action");
    }
    if (instance.frameCount != 1) {
      report(out, cls,
             "has " + std::to_string(instance.frameCount) + " frames; a static clip has one frame");
    }
    return;
  }
  const int hold = *clip.holdFrame;
  if (instance.heldAt != hold) {
    report(out, cls,
           (instance.heldAt ? "holds on frame " + std::to_string(instance.heldAt)
                            : std::string("never holds")) +
               ", the catalogue holds it on frame " + std::to_string(hold));
  }
  if (instance.highestFrame > hold) {
    report(out, cls,
           "shows frame " + std::to_string(instance.highestFrame) + ", after its hold frame " +
               std::to_string(hold));
  }
  // The text comes in while the entrance plays and stays once the clip holds: a one-phase clip's
  // block, and a two-phase clip's resting copy, end on the hold frame; the resting copy takes
  // over on the frame after the moving copy's last.
  const auto& blocks = clip.blocks;
  const std::size_t copies = clip.kind == ContentKind::TwoPhase ? 2 : 1;
  if (blocks.size() != copies) {
    report(out, cls,
           "lists " + std::to_string(blocks.size()) + " blocks; a " +
               (copies == 2 ? "two-phase clip has a moving and a resting copy"
                            : "one-phase clip has one block"));
    return;
  }
  if (blocks.back().lastFrame != hold) {
    report(out, cls + " / " + blocks.back().name,
           "ends on frame " + std::to_string(blocks.back().lastFrame) + ", not on the hold frame " +
               std::to_string(hold) + ": the held clip shows no text");
  }
  if (copies == 2 && blocks[1].firstFrame != blocks[0].lastFrame + 1) {
    report(out, cls + " / " + blocks[1].name,
           "begins on frame " + std::to_string(blocks[1].firstFrame) +
               ", the moving copy ends on frame " + std::to_string(blocks[0].lastFrame) +
               ": one copy takes over from the other on the next frame");
  }
}

void checkFonts(const guide::CatalogueEntry& clip, const RecordedInstance& instance,
                const std::vector<const AuditedBlock*>& blocks, Messages& out) {
  std::vector<std::string> listed;
  for (const auto& font : clip.fonts) listed.push_back(std::string(kFontClassPrefix) + font);
  if (instance.installedFonts != listed) {
    report(out, clip.className,
           "its font installer registers " + listOrNone(instance.installedFonts) +
               ", the catalogue lists " + listOrNone(listed));
  }
  bool digitRuns = false;
  for (const auto* block : blocks) {
    for (const auto* run : block->runs())
      digitRuns = digitRuns || run->value("fontFamily") == kCompset;
  }
  const bool font6 = std::find(listed.begin(), listed.end(), kFont6) != listed.end();
  if (digitRuns && !font6) {
    report(out, clip.className, "uses \"B Compset\" in a clip that does not register Font_6");
  } else if (font6 && !digitRuns) {
    report(out, clip.className, "registers Font_6 but holds no digit run");
  }
}

void checkCopies(const AuditedBlock& moving, const AuditedBlock& resting, Messages& out) {
  const std::string where = resting.label();
  const RecordedBlock& a = *moving.record;
  const RecordedBlock& b = *resting.record;
  if (a.box.width != b.box.width || a.box.height != b.box.height) {
    report(out, where, "the resting copy's box differs from the moving copy's");
  }
  if (a.multiFrame != b.multiFrame || a.singleFrame != b.singleFrame) {
    report(out, where, "the resting copy's flags differ from the moving copy's");
  }
  if (!sameMarkup(moving.facts, resting.facts, "textAlpha")) {
    report(out, where, "the copies differ in more than textAlpha");
  }
}

}  // namespace

Messages auditCatalogue(const Recording& recording) {
  Messages out;
  const AuditView view(recording);
  for (const auto& clip : guide::builtCatalogue().clips) {
    const RecordedInstance* instance = view.instanceOf(clip.className);
    const auto registered = view.blocksOf(clip.className);
    if (!instance || registered.empty()) {
      report(out, clip.className, "no registration of the clip was recorded");
      continue;
    }
    checkTiming(clip, *instance, out);
    checkFonts(clip, *instance, registered, out);
    for (const auto* block : registered) checkBlock(*block, out);
    if (clip.kind == ContentKind::TwoPhase && registered.size() == 2) {
      checkCopies(*registered[0], *registered[1], out);
    }
  }
  return out;
}

}  // namespace audit
