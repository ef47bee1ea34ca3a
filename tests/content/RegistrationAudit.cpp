#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <set>

#include "ContentAudit.h"
#include "GuideTexts.h"

namespace audit {
namespace {

// Takes the place of a class or block name in messages about a number that cannot be pinned to one
// class.
constexpr std::string_view kAll = "all registrations";

// Reads N out of __idN_: for __id12_ the substring starts at 4 and has 7 - 5 = 2 characters,
// giving 12. The size test keeps out __id_, which has both prefix and suffix but no digit between
// them. Characters left over after the number, or a number too large for int, also give nullopt.
std::optional<int> anonymousNumber(std::string_view name) {
  if (!name.starts_with("__id") || !name.ends_with("_") || name.size() < 6) return std::nullopt;
  const auto digits = name.substr(4, name.size() - 5);
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// Takes what follows the last underscore, so Clip_3_12 gives 12. A name that ends in the
// underscore leaves nothing to parse, which from_chars refuses, so it gives nullopt like a name
// without any underscore.
std::optional<int> finalNumberOf(std::string_view className) {
  const auto underscore = className.rfind('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  const auto digits = className.substr(underscore + 1);
  int number = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// With a last frame of -1 the first number is worded as a state, because such a registration has
// no range to print.
std::string frames(int first, int last) {
  if (last == -1) return "state " + std::to_string(first) + " (last frame -1)";
  return "frames " + std::to_string(first) + "-" + std::to_string(last);
}

std::string joined(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
  return out + "]";
}

std::vector<std::string> expectedCalls(const TextClassFacts& facts) {
  std::vector<std::string> calls{std::string(facts.checkService) + ".checkFonts(" +
                                 std::string(kFont5) + ")"};
  bool field = false, statics = false;
  for (const auto& r : facts.registrations) {
    calls.push_back(std::string(r.service) + ".addBlock(" + r.name + ", " +
                    std::to_string(r.firstFrame) + ", " + std::to_string(r.lastFrame) + ")");
    (r.service == kFieldService ? field : statics) = true;
  }
  if (field) calls.push_back(std::string(kFieldService) + ".completeBlocks");
  if (statics) calls.push_back(std::string(kStaticService) + ".completeBlocks");
  return calls;
}

void checkClass(const AuditView& view, const TextClassFacts& facts, Messages& out) {
  const std::string cls(facts.className);
  const RecordedInstance* instance = view.instanceOf(facts.className);
  if (!instance) {
    report(out, cls, "no instance of the class was built");
    return;
  }
  if (!instance->failure.empty()) {
    report(out, cls, instance->failure);
    return;
  }
  const auto blocks = view.blocksOf(facts.className);
  const auto& expected = facts.registrations;
  if (blocks.size() != expected.size()) {
    std::vector<std::string> got, want;
    for (const auto* b : blocks) got.push_back(b->record->name);
    for (const auto& e : expected) want.push_back(e.name);
    report(out, cls,
           "registers " + std::to_string(blocks.size()) + " blocks " + joined(got) + ", expected " +
               std::to_string(expected.size()) + " " + joined(want));
  }
  for (std::size_t i = 0; i < std::min(blocks.size(), expected.size()); ++i) {
    const RecordedBlock& got = *blocks[i]->record;
    const ExpectedRegistration& want = expected[i];
    const std::string where = cls + " / " + want.name;
    if (got.name != want.name) {
      report(out, where,
             "registration " + std::to_string(i + 1) + " is " + quoted(got.name) + ", expected " +
                 quoted(want.name));
      continue;
    }
    if (got.service != want.service) {
      report(out, where,
             "registered with " + got.service + ", expected " + std::string(want.service));
    }
    if (got.firstFrame != want.firstFrame || got.lastFrame != want.lastFrame) {
      report(out, where,
             "registered for " + frames(got.firstFrame, got.lastFrame) + ", expected " +
                 frames(want.firstFrame, want.lastFrame));
    }
    if (got.multiFrame != want.multiFrame) {
      report(out, where,
             std::string("multiFrame is ") + (got.multiFrame ? "set" : "clear") + ", expected " +
                 (want.multiFrame ? "set" : "clear"));
    }
  }
  for (const auto* b : blocks) {
    const RecordedBlock& got = *b->record;
    if (got.singleFrame == got.multiFrame) {
      report(out, b->label(), "singleFrame is not the opposite of multiFrame");
    }
    if (!got.completed) report(out, b->label(), "the registration was never completed");
  }
  const auto calls = expectedCalls(facts);
  if (instance->calls != calls) {
    report(out, cls,
           "its construction calls the text services " + joined(instance->calls) + ", expected " +
               joined(calls));
  }
  if (instance->checkFontName != kFont5) {
    report(
        out, cls,
        "__checkFontName_ is " + quoted(instance->checkFontName) + ", expected " + quoted(kFont5));
  }
  // Every instance of a class registers the same blocks.
  const Recording& recording = view.recording();
  for (std::size_t i = 0; i < recording.instances.size(); ++i) {
    const RecordedInstance& other = recording.instances[i];
    if (&other == instance || other.className != facts.className || !other.failure.empty()) {
      continue;
    }
    std::vector<const RecordedBlock*> theirs;
    for (const auto& b : recording.blocks) {
      if (b.instance == i) theirs.push_back(&b);
    }
    bool same = theirs.size() == blocks.size();
    for (std::size_t k = 0; same && k < theirs.size(); ++k) {
      const RecordedBlock& a = *theirs[k];
      const RecordedBlock& b = *blocks[k]->record;
      same = a.name == b.name && a.service == b.service && a.firstFrame == b.firstFrame &&
             a.lastFrame == b.lastFrame && a.box.width == b.box.width &&
             a.box.height == b.box.height && a.multiFrame == b.multiFrame && a.markup == b.markup;
    }
    if (!same) report(out, cls, "another instance of the class registers different blocks");
  }
}

}  // namespace

std::vector<std::string_view> classesToCover() {
  std::vector<std::string_view> names;
  for (const auto& facts : textClasses()) names.push_back(facts.className);
  return names;
}

Messages auditPlacement(const Recording& recording) {
  Messages out;
  for (const auto& failure : recording.failures) report(out, "recording", failure);
  for (const auto& facts : textClasses()) {
    // An instance that the audit had to build itself has placed unset and does not count, even if
    // its construction succeeded.
    const bool placed = std::any_of(
        recording.instances.begin(), recording.instances.end(),
        [&](const RecordedInstance& i) { return i.placed && i.className == facts.className; });
    if (!placed) {
      report(out, facts.className,
             "no screen of the main sequence builds it: each content clip and each clip of the "
             "about section is placed at least once");
    }
  }
  return out;
}

Messages auditRegistration(const Recording& recording) {
  Messages out;
  for (const auto& failure : recording.failures) report(out, "recording", failure);
  const AuditView view(recording);
  for (const auto& facts : textClasses()) checkClass(view, facts, out);

  std::set<std::string> textClassNames;
  for (const auto& block : view.blocks()) {
    if (!findTextClass(block.record->containerClass) &&
        textClassNames.insert(block.record->containerClass).second) {
      report(out, block.record->containerClass, "registers text but is no text class of the guide");
    }
    textClassNames.insert(block.record->containerClass);
  }

  // Services and names.
  std::map<int, std::set<std::string>> classesOfNumber;
  for (const auto& block : view.blocks()) {
    const RecordedBlock& r = *block.record;
    if (r.service == kStaticService) {
      const auto number = anonymousNumber(r.name);
      if (!number) {
        report(out, block.label(), "an anonymous static block is named __idN_");
      } else {
        classesOfNumber[*number].insert(r.containerClass);
      }
    } else {
      if (anonymousNumber(r.name)) {
        report(out, block.label(), "a named text field bears an anonymous block's name");
      }
    }
    if (r.box.x != 0 || r.box.y != 0) report(out, block.label(), "the box's origin is not 0, 0");
  }
  for (const auto& [n, classes] : classesOfNumber) {
    if (classes.size() > 1) {
      report(out, kAll, "__id" + std::to_string(n) + "_ names blocks of more than one class");
    }
  }

  // Numbering follows the final numbers of the class names, ascending within each class.
  std::vector<std::pair<int, std::string>> byClassNumber;
  std::set<int> finalNumbers;
  for (const auto& cls : textClassNames) {
    const auto number = finalNumberOf(cls);
    if (!number) {
      report(out, cls, "the class name does not end in _ and a number");
      continue;
    }
    if (!finalNumbers.insert(*number).second) {
      report(out, cls, "another class of the guide ends in the same number");
    }
    byClassNumber.emplace_back(*number, cls);
  }
  std::sort(byClassNumber.begin(), byClassNumber.end());
  std::optional<std::pair<int, std::string>> previous;  // number, label
  for (const auto& [classNumber, cls] : byClassNumber) {
    for (const auto* block : view.blocksOf(cls)) {
      const auto number = anonymousNumber(block->record->name);
      if (!number || block->record->service != kStaticService) continue;
      if (previous && previous->first == *number && previous->second == block->label()) continue;
      if (previous && *number <= previous->first) {
        report(out, block->label(),
               "numbered out of order: it follows " + previous->second +
                   " (blocks are numbered in the order of the final numbers of their classes, "
                   "ascending within a class)");
      }
      previous = std::make_pair(*number, block->label());
    }
  }

  // Flags and frame ranges.
  for (const auto& block : view.blocks()) {
    const RecordedBlock& r = *block.record;
    if (r.multiFrame) {
      if (r.firstFrame < 7) {
        report(out, block.label(), "a block of a multi-frame clip begins before frame 7");
      }
    } else if (r.lastFrame == -1) {
      if (!block.instance->isButton) report(out, block.label(), "last frame -1 outside a Button");
    } else if (r.firstFrame != 1 || r.lastFrame != 1) {
      report(out, block.label(),
             "multiFrame is clear on " + frames(r.firstFrame, r.lastFrame) +
                 "; only blocks of frame 1 alone and Button states are single-frame");
    }
  }
  // The last range of a multi-frame clip ends where the clip holds.
  for (const auto& cls : textClassNames) {
    const auto blocks = view.blocksOf(cls);
    if (blocks.empty() || !blocks.back()->record->multiFrame) continue;
    const int held = blocks.front()->instance->heldAt;
    int lastFrame = 0;
    for (const auto* b : blocks) lastFrame = std::max(lastFrame, b->record->lastFrame);
    if (held != lastFrame) {
      report(out, cls,
             "its last range ends on frame " + std::to_string(lastFrame) +
                 (held ? ", but the clip holds on frame " + std::to_string(held)
                       : ", but the clip never holds"));
    }
  }
  return out;
}

}  // namespace audit
