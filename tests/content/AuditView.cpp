/*
 * Turns a recording into the blocks that the audits walk over, and supplies the text helpers they
 * share. The AuditView constructor picks one instance per class, then reads the markup of that
 * instance's registrations into AuditedBlock entries, which the lookups search in order. The
 * entries point into the recording, so it must outlive the view. The helpers convert between UTF-8
 * and code points, because character tests and counts work on whole characters, not bytes.
 */
#include "AuditView.h"

#include <algorithm>
#include <cstdio>

namespace audit {

void report(Messages& messages, std::string_view where, const std::string& what) {
  messages.push_back(std::string(where) + ": " + what);
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Expects well-formed UTF-8 and does not validate it; the lead byte alone decides how many bytes
// are consumed.
std::u32string decode(std::string_view utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask strips the length bits from the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. E2 80 8F starts as 2, becomes 0x80, then 0x200F.
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    // The second condition stops a sequence that is cut off at the end of the text from reading
    // past it.
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The inverse of decode, choosing the shortest form by range: U+200F lies below 0x10000 and
// becomes E2 80 8F.
std::string encode(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Counts code points, so a diacritic or an invisible mark adds one just as a letter does.
int characterCount(std::string_view utf8) { return static_cast<int>(decode(utf8).size()); }

bool isArabicLetter(char32_t c) {
  // The Arabic letters, and the Persian peh, tcheh, jeh, keheh, gaf and farsi yeh.
  return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) || c == 0x067E ||
         c == 0x0686 || c == 0x0698 || c == 0x06A9 || c == 0x06AF || c == 0x06CC;
}

// Fathatan, dammatan, kasratan, fatha, damma, kasra, shadda and sukun.
bool isDiacritic(char32_t c) { return c >= 0x064B && c <= 0x0652; }

bool isLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::string codePoint(char32_t c) {
  // Room for "U+", up to eight hex digits and the terminating null, 11 in total.
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string AuditedBlock::label() const { return record->containerClass + " / " + record->name; }

int AuditedBlock::characters() const {
  int total = 0;
  for (const auto& paragraph : facts.paragraphs) total += characterCount(paragraph.text());
  return total;
}

int AuditedBlock::runCount() const { return static_cast<int>(runs().size()); }

// The pointers lead into this block's facts and hold only while the block stays in place and its
// paragraphs are unchanged.
std::vector<const guide::MarkupRun*> AuditedBlock::runs() const {
  std::vector<const guide::MarkupRun*> all;
  for (const auto& paragraph : facts.paragraphs) {
    for (const auto& run : paragraph.runs) all.push_back(&run);
  }
  return all;
}

AuditView::AuditView(const Recording& recording) : recording_(recording) {
  auto hasBlocks = [&](std::size_t index) {
    return std::any_of(recording.blocks.begin(), recording.blocks.end(),
                       [&](const RecordedBlock& b) { return b.instance == index; });
  };
  // Prefer a placed instance with registrations, then any with registrations, then any.
  for (int preference = 0; preference < 3; ++preference) {
    for (std::size_t i = 0; i < recording.instances.size(); ++i) {
      const RecordedInstance& instance = recording.instances[i];
      // A class settled in an earlier pass, or by an earlier instance in this one, is skipped, so
      // each class name enters once and audited_ stays parallel to classNames_.
      if (std::find(classNames_.begin(), classNames_.end(), instance.className) !=
          classNames_.end()) {
        continue;
      }
      const bool fits = preference == 0   ? instance.placed && hasBlocks(i)
                        : preference == 1 ? hasBlocks(i)
                                          : true;
      if (!fits) continue;
      classNames_.push_back(instance.className);
      audited_.push_back(&instance);
    }
  }
  for (const RecordedBlock& record : recording.blocks) {
    const RecordedInstance* instance = &recording.instances[record.instance];
    // Compares instance addresses, not class names: registrations of a second instance of the same
    // class are dropped, which keeps the totals from counting a class twice.
    if (std::find(audited_.begin(), audited_.end(), instance) == audited_.end()) continue;
    AuditedBlock block;
    block.record = &record;
    block.instance = instance;
    auto reading = guide::readMarkup(record.name, record.markup);
    block.facts = std::move(reading.facts);
    block.problems = std::move(reading.problems);
    blocks_.push_back(std::move(block));
  }
}

std::vector<const AuditedBlock*> AuditView::blocksOf(std::string_view className) const {
  std::vector<const AuditedBlock*> found;
  for (const auto& block : blocks_) {
    if (block.record->containerClass == className) found.push_back(&block);
  }
  return found;
}

const AuditedBlock* AuditView::find(std::string_view className, std::string_view name) const {
  for (const auto& block : blocks_) {
    if (block.record->containerClass == className && block.record->name == name) return &block;
  }
  return nullptr;
}

const RecordedInstance* AuditView::instanceOf(std::string_view className) const {
  for (std::size_t i = 0; i < classNames_.size(); ++i) {
    if (classNames_[i] == className) return audited_[i];
  }
  return nullptr;
}

}  // namespace audit
