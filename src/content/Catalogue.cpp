/*
 * Turns the two line-based data files into checked records, or throws a rt::LayoutError at the
 * first fault found. LineReader hands out one significant line at a time and remembers its number
 * and section; the readers split that line into words, check them and fetch a block's markup
 * through the same reader. Because the position is shared, in.number() means the block line before
 * in.markup() and the markup line after it. A block in the catalogue belongs to the latest clip
 * above it, so the order of lines carries meaning.
 */
#include "content/Catalogue.h"

#include <algorithm>

#include "runtime/model/LayoutError.h"
#include "runtime/model/Words.h"
#include "text/EmbeddedFonts.h"

namespace guide {
namespace {

// Walks the lines of a data file; `#` lines and blank lines are skipped, except that a
// `# section NAME` comment is reported.
class LineReader {
 public:
  LineReader(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

  // The next significant line, or false at the end.
  bool next() {
    // A text that ends in a line break yields one more, empty line: for "a\n" the second pass
    // starts at pos_ 2, equal to the size, finds no break and sets pos_ to npos, which ends the
    // loop. By then number_ is 2, one past the last line of text.
    while (pos_ <= text_.size() && pos_ != std::string_view::npos) {
      std::size_t end = text_.find('\n', pos_);
      std::string_view line =
          text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
      pos_ = end == std::string_view::npos ? std::string_view::npos : end + 1;
      ++number_;
      // With CRLF line ends, the carriage return would otherwise stay at the end of the markup.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (line.starts_with("#")) {
        auto w = rt::splitWords(line.substr(1));
        // Just two words after the `#` count, so "# section two notes" changes nothing. The name
        // holds for the clips that follow until another section comment replaces it.
        if (w.size() == 2 && w[0] == "section") section_ = std::string(w[1]);
        continue;
      }
      // Blank lines and indented comments carry no words.
      if (rt::splitWords(line).empty()) continue;
      line_ = line;
      return true;
    }
    return false;
  }

  std::string_view line() const { return line_; }
  int number() const { return number_; }
  const std::string& section() const { return section_; }
  [[noreturn]] void fail(const std::string& message) const {
    throw rt::LayoutError(file_, number_, message);
  }
  // A fault of the file as a whole, said at its last line.
  [[noreturn]] void failAtEnd(const std::string& message) const {
    const auto lines = std::count(text_.begin(), text_.end(), '\n');
    const bool endsInBreak = !text_.empty() && text_.back() == '\n';
    throw rt::LayoutError(file_, static_cast<int>(lines) + (endsInBreak ? 0 : 1), message);
  }

  int integer(std::string_view word, std::string_view what) const {
    auto v = rt::parseWholeNumber(word);
    if (!v) fail(std::string(what) + " must be a whole number, not \"" + std::string(word) + "\"");
    return *v;
  }

  double length(std::string_view word) const {
    auto v = rt::parseNumber(word);
    if (!v || *v <= 0)
      fail("a box size must be a positive number, not \"" + std::string(word) + "\"");
    return *v;
  }

  // The markup line that must follow a block line.
  std::string markup() {
    // next() can advance number_ even when it fails, so the block's own line is kept for the
    // message. Blank and comment lines in between are skipped, but indented markup is refused,
    // since "<" must be the first character.
    const int blockLine = number_;
    if (!next() || !line_.starts_with("<")) {
      throw rt::LayoutError(file_, blockLine, "the block has no markup line after it");
    }
    return std::string(line_);
  }

 private:
  std::string_view text_;
  std::string file_;
  std::size_t pos_ = 0;
  int number_ = 0;
  std::string_view line_;
  std::string section_;
};

const rt::fonts::EmbeddedFontClass* findFontClass(std::string_view name) {
  return guide::findEmbeddedFont("pilgrimguide.text." + std::string(name));
}

std::string fontClassNames() {
  std::string names;
  for (const auto& font : guide::embeddedFonts()) {
    const std::string_view full = font.className;
    if (!names.empty()) names += ", ";
    // A name without a dot stays whole, because rfind then gives npos and adding 1 wraps to 0.
    names += full.substr(full.rfind('.') + 1);
  }
  return names;
}

}  // namespace

// The pointer refers into clips, so adding a clip afterwards may invalidate it.
const CatalogueEntry* Catalogue::find(std::string_view className) const {
  auto it = std::find_if(clips.begin(), clips.end(),
                         [&](const CatalogueEntry& e) { return e.className == className; });
  return it == clips.end() ? nullptr : &*it;
}

const CatalogueBlock* AboutTexts::find(std::string_view name) const {
  auto it = std::find_if(blocks.begin(), blocks.end(),
                         [&](const CatalogueBlock& b) { return b.name == name; });
  return it == blocks.end() ? nullptr : &*it;
}

Catalogue readCatalogue(std::string_view text, const std::string& fileName) {
  Catalogue catalogue;
  LineReader in(text, fileName);
  while (in.next()) {
    const auto w = rt::splitWords(in.line());
    if (w[0] == "clip") {
      if (w.size() < 5) in.fail("expected \"clip CLASS KIND HOLD FONTS...\"");
      CatalogueEntry entry;
      entry.className = w[1];
      if (catalogue.find(entry.className)) in.fail("clip " + entry.className + " is listed twice");
      if (w[2] == "one-phase") {
        entry.kind = ContentKind::OnePhase;
      } else if (w[2] == "two-phase") {
        entry.kind = ContentKind::TwoPhase;
      } else if (w[2] == "static") {
        entry.kind = ContentKind::Static;
      } else {
        in.fail("a kind is one-phase, two-phase or static, not \"" + std::string(w[2]) + "\"");
      }
      if (w[3] != "-") entry.holdFrame = in.integer(w[3], "the hold frame");
      // The two sides are equal for a static clip with a hold frame and for another kind without
      // one. The range checks on blocks rely on this pairing.
      if ((entry.kind == ContentKind::Static) == entry.holdFrame.has_value()) {
        in.fail("a static clip has no hold frame (\"-\"); every other clip has one");
      }
      for (std::size_t i = 4; i < w.size(); ++i) {
        if (!findFontClass(w[i])) {
          in.fail("\"" + std::string(w[i]) + "\" is no font class of the guide (" +
                  fontClassNames() + ")");
        }
        // Kept in the short form; fontsOf() puts the prefix back before it looks the class up.
        entry.fonts.emplace_back(w[i]);
      }
      entry.section = in.section();
      entry.line = in.number();
      catalogue.clips.push_back(std::move(entry));
    } else if (w[0] == "block") {
      if (catalogue.clips.empty()) in.fail("a block stands before any clip");
      if (w.size() != 6) in.fail("expected \"block NAME FIRST LAST WIDTH HEIGHT\"");
      CatalogueBlock block;
      block.name = w[1];
      block.firstFrame = in.integer(w[2], "the first frame");
      block.lastFrame = in.integer(w[3], "the last frame");
      // Frames count from 1 and both ends are included: 3 to 3 is one frame, while 0 to 4 and 5 to
      // 3 are refused.
      if (block.firstFrame < 1 || block.lastFrame < block.firstFrame) {
        in.fail("the frames of " + block.name + " are not a range counted from 1");
      }
      const CatalogueEntry& entry = catalogue.clips.back();
      if (entry.holdFrame && block.lastFrame > *entry.holdFrame) {
        in.fail("the frames of " + block.name + " run past frame " +
                std::to_string(*entry.holdFrame) + ", where " + entry.className + " holds");
      }
      if (!entry.holdFrame && block.lastFrame > 1) {
        in.fail("the frames of " + block.name + " run past frame 1, the only frame of the static " +
                entry.className);
      }
      // Names must be unique within one clip, because contentKinds() keys its motions by block
      // name and a second one would overwrite the first.
      for (const CatalogueBlock& other : entry.blocks) {
        if (other.name == block.name) {
          in.fail("block " + block.name + " is named twice in " + entry.className);
        }
      }
      block.box = {0, 0, in.length(w[4]), in.length(w[5])};
      block.markup = in.markup();
      // markup() has moved the reader on, so this is the line of the markup, not of the block.
      block.line = in.number();
      catalogue.clips.back().blocks.push_back(std::move(block));
    } else {
      in.fail("expected \"clip ...\" or \"block ...\", not \"" + std::string(w[0]) + "\"");
    }
  }
  // Blocks come after their clip, so a clip without one shows only when the whole text is read.
  // The error points back to the clip's own line.
  for (const auto& entry : catalogue.clips) {
    if (entry.blocks.empty()) {
      throw rt::LayoutError(fileName, entry.line, "clip " + entry.className + " has no block");
    }
  }
  return catalogue;
}

AboutTexts readAboutTexts(std::string_view text, const std::string& fileName) {
  AboutTexts about;
  LineReader in(text, fileName);
  while (in.next()) {
    const auto w = rt::splitWords(in.line());
    if (w[0] != "block" || w.size() != 4) in.fail("expected \"block NAME WIDTH HEIGHT\"");
    CatalogueBlock block;
    block.name = w[1];
    if (about.find(block.name)) in.fail("block " + block.name + " is listed twice");
    // With the duplicate check above and the search for absent names after the loop, this leaves
    // exactly one block for each name in kAboutBlockNames, kept in file order.
    if (std::find(kAboutBlockNames.begin(), kAboutBlockNames.end(), block.name) ==
        kAboutBlockNames.end()) {
      in.fail("block " + block.name + " is shown by no class of the about section");
    }
    block.box = {0, 0, in.length(w[2]), in.length(w[3])};
    block.markup = in.markup();
    block.line = in.number();
    about.blocks.push_back(std::move(block));
  }
  for (std::string_view name : kAboutBlockNames) {
    if (!about.find(name)) {
      in.failAtEnd("no block " + std::string(name) + ", which the about section shows");
    }
  }
  return about;
}

}  // namespace guide
