#include "runtime/model/LayoutParser.h"

#include "runtime/model/Words.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace rt {
namespace {

class Reader {
 public:
  Reader(std::string_view source, const LayoutParseOptions& options)
      : source_(source), options_(options) {
    layout_.file = options.fileName;
  }

  Layout read() {
    std::size_t pos = 0;
    // The <= gives the text after the last newline a turn even when it is empty; pos then becomes
    // size() + 1 and the loop ends. An empty source counts as one blank line.
    while (pos <= source_.size()) {
      std::size_t end = source_.find('\n', pos);
      if (end == std::string_view::npos) end = source_.size();
      // Counted before blank and comment lines are skipped, so that messages give the true line of
      // the source.
      ++line_;
      words_ = splitWords(source_.substr(pos, end - pos));
      if (!words_.empty()) statement();
      pos = end + 1;
    }
    // A block still open here ran to the end of the source. line_ is the last line by now, so the
    // message uses the line that opened the block.
    if (motion_ || kind_)
      fail(blockLine_, "\"" + std::string(blockName_) + "\" is not closed by \"end\"");
    finish();
    // Returning a member does not move it by itself, and Layout cannot be copied because it owns
    // motions and kinds through unique_ptr. The Motion pointers in pictures and placements survive
    // the move, as the motions stay where they are on the heap.
    return std::move(layout_);
  }

 private:
  // Being noreturn lets motionNamed() end in a call to fail() without returning a value.
  [[noreturn]] void fail(int line, const std::string& message) const {
    throw LayoutError(options_.fileName, line, message);
  }
  [[noreturn]] void fail(const std::string& message) const { fail(line_, message); }

  // The counts include the statement's own word, so 4 and 4 mean the word and three values. It has
  // to run before a statement reads its words with [], which does not check the index.
  void expectWords(std::size_t min, std::size_t max, std::string_view form) const {
    if (words_.size() < min || words_.size() > max) {
      fail("expected \"" + std::string(form) + "\"");
    }
  }

  // parseNumber gives only finite values. A nan would make tests such as `<= 0` false and so pass
  // the callers' range checks.
  double number(std::size_t i, std::string_view what) const {
    auto v = parseNumber(words_.at(i));
    if (!v) fail(std::string(what) + " must be a number, not \"" + std::string(words_[i]) + "\"");
    return *v;
  }

  int integer(std::string_view word, std::string_view what) const {
    auto v = parseWholeNumber(word);
    if (!v) fail(std::string(what) + " must be a whole number, not \"" + std::string(word) + "\"");
    return *v;
  }

  // Reads "5" as 5 to 5 and "2-4" as 2 to 4. The first dash splits the word, so "-3" leaves an
  // empty first half, which integer() refuses.
  FrameRange frames(std::size_t i) const {
    std::string_view w = words_.at(i);
    auto dash = w.find('-');
    FrameRange r;
    if (dash == std::string_view::npos) {
      r.first = r.last = integer(w, "a frame");
    } else {
      r.first = integer(w.substr(0, dash), "a frame");
      r.last = integer(w.substr(dash + 1), "a frame");
    }
    if (r.first < 1 || r.last < r.first) {
      fail("frames \"" + std::string(w) + "\" are not a run of frames counted from 1");
    }
    // Only a line inside a block has a frame count to compare with. Sections and return screens
    // stand outside the blocks, perhaps above the root clip, so checkSections() and checkReturns()
    // test their ends later.
    if (kind_ && r.last > kind_->frameCount) {
      fail("frames \"" + std::string(w) + "\" lie past the last frame " +
           std::to_string(kind_->frameCount) + " of " + kind_->className);
    }
    return r;
  }

  // Searches the motions read so far, so a motion must be declared above the clip that uses it.
  const Motion* motionNamed(std::string_view name) const {
    for (const auto& m : layout_.motions) {
      if (m->name == name) return m.get();
    }
    fail("unknown motion \"" + std::string(name) + "\"");
  }

  // Trailing `scale S` / `motion M` options.
  void options(std::size_t from, double* scale, const Motion** motion) const {
    // Options are pairs of name and value, in either order. A null pointer means that the
    // statement does not take that option: a picture passes no `scale`, so the word is reported
    // there as unknown.
    for (std::size_t i = from; i < words_.size(); i += 2) {
      if (i + 1 >= words_.size()) fail("\"" + std::string(words_[i]) + "\" needs a value");
      if (words_[i] == "scale" && scale) {
        *scale = number(i + 1, "a scale");
        if (*scale <= 0) fail("a scale must be positive");
      } else if (words_[i] == "motion" && motion) {
        *motion = motionNamed(words_[i + 1]);
      } else {
        fail("unknown option \"" + std::string(words_[i]) + "\"");
      }
    }
  }

  void statement() {
    const std::string_view head = words_[0];
    // An open block gets the line before any top-level word is tried, so `stage` inside a clip is
    // an error and blocks do not nest.
    if (motion_) return motionStatement(head);
    if (kind_) return kindStatement(head);
    if (head == "stage") {
      expectWords(4, 4, "stage WIDTH HEIGHT FPS");
      layout_.width = number(1, "the width");
      layout_.height = number(2, "the height");
      layout_.framesPerSecond = number(3, "the frame rate");
      if (layout_.width <= 0 || layout_.height <= 0 || layout_.framesPerSecond <= 0) {
        fail("the stage size and frame rate must be positive");
      }
      if (layout_.width > kLargestStageSide || layout_.height > kLargestStageSide) {
        fail("a stage side of more than " + std::to_string(kLargestStageSide) +
             " pixels is larger than any screen shows");
      }
      if (layout_.framesPerSecond > kFastestFrameRate) {
        fail("a frame rate above " + std::to_string(kFastestFrameRate) +
             " frames a second is faster than any screen shows");
      }
    } else if (head == "section") {
      section();
    } else if (head == "return") {
      expectWords(3, 3, "return FRAMES LABEL");
      // The label is stored without a check, as the root clip may not have been read yet.
      layout_.returns.push_back({frames(1), std::string(words_[2]), line_});
    } else if (head == "sectionmark") {
      sectionMark();
    } else if (head == "root") {
      expectWords(2, 2, "root CLASS");
      layout_.rootClass = words_[1];
      rootLine_ = line_;
    } else if (head == "motion") {
      expectWords(2, 2, "motion NAME");
      for (const auto& m : layout_.motions) {
        if (m->name == words_[1])
          fail("motion \"" + std::string(words_[1]) + "\" is declared twice");
      }
      layout_.motions.push_back(std::make_unique<Motion>());
      motion_ = layout_.motions.back().get();
      motion_->name = words_[1];
      open(words_[1]);
    } else if (head == "clip" || head == "button") {
      if (head == "clip") {
        expectWords(3, 3, "clip CLASS FRAMES");
      } else {
        expectWords(2, 2, "button CLASS");
      }
      if (layout_.find(words_[1]))
        fail("class \"" + std::string(words_[1]) + "\" is declared twice");
      layout_.kinds.push_back(std::make_unique<ClipKind>());
      kind_ = layout_.kinds.back().get();
      kind_->className = words_[1];
      kind_->isButton = head == "button";
      kind_->frameCount = kind_->isButton ? 4 : integer(words_[2], "a frame count");
      kind_->line = line_;
      if (kind_->frameCount < 1) fail("a clip has at least one frame");
      open(words_[1]);
    } else {
      fail("unknown statement \"" + std::string(head) + "\"");
    }
  }

  // section LABEL FIRST-LAST TITLE…: the title is the rest of the line; "-" for LABEL: no label
  // opens the run.
  void section() {
    if (words_.size() < 4) fail("expected \"section LABEL|- FIRST-LAST TITLE\"");
    Section section;
    if (words_[1] != "-") section.label = words_[1];
    section.frames = frames(2);
    section.title = std::string(words_[3]);
    for (std::size_t i = 4; i < words_.size(); ++i) section.title += " " + std::string(words_[i]);
    section.line = line_;
    layout_.sections.push_back(std::move(section));
  }

  // sectionmark font FAMILY… | digits D0…D9 | text TEXT… | single TEXT…
  void sectionMark() {
    if (words_.size() < 3) fail("expected \"sectionmark font|digits|text|single VALUE\"");
    // Each statement sets one field of the layout's single style; fields that no statement sets
    // keep their defaults.
    SectionMarkStyle& style = layout_.sectionMark;
    std::string rest(words_[2]);
    for (std::size_t i = 3; i < words_.size(); ++i) rest += " " + std::string(words_[i]);
    const std::string_view what = words_[1];
    if (what == "font") {
      style.fontFamily = rest;
    } else if (what == "digits") {
      // Counted in characters rather than bytes, since the digits of many scripts take several
      // bytes each in UTF-8.
      style.digits = characters(words_[2]);
      if (words_.size() != 3 || style.digits.size() != 10) {
        fail("sectionmark digits takes the ten digits from zero to nine as one word");
      }
    } else if (what == "text") {
      style.text = rest;
    } else if (what == "single") {
      style.single = rest;
    } else {
      fail("sectionmark sets font, digits, text or single, not \"" + std::string(what) + "\"");
    }
    style.line = line_;
  }

  // The UTF-8 characters of `word`, each as its bytes.
  static std::vector<std::string> characters(std::string_view word) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < word.size();) {
      // Takes one byte as it is, then adds the continuation bytes that follow, those whose top two
      // bits are 10. The bytes C3 A9 41 thus give two characters: C3 A9 and 41.
      std::size_t length = 1;
      while (i + length < word.size() &&
             (static_cast<unsigned char>(word[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      out.emplace_back(word.substr(i, length));
      i += length;
    }
    return out;
  }

  void checkSections() const {
    const SectionMarkStyle& style = layout_.sectionMark;
    if (!style.text.empty() && style.fontFamily.empty()) {
      fail(style.line, "a section mark with text needs \"sectionmark font FAMILY\"");
    }
    const ClipKind* root = layout_.find(layout_.rootClass);
    const Section* previous = nullptr;
    for (const auto& section : layout_.sections) {
      const std::string name = "section \"" + section.title + "\"";
      if (!section.label.empty()) {
        auto opens = root->labelFrame(section.label);
        if (!opens) fail(section.line, "no label \"" + section.label + "\" on the root clip");
        if (*opens != section.frames.first) {
          fail(section.line, name + " must begin on its label's frame " + std::to_string(*opens));
        }
      }
      if (section.frames.last > root->frameCount) {
        fail(section.line, name + " lies past the last frame " + std::to_string(root->frameCount));
      }
      if (previous && section.frames.first <= previous->frames.last) {
        fail(section.line,
             name + " must follow section \"" + previous->title + "\" without overlapping it");
      }
      previous = &section;
    }
  }

  void checkReturns() const {
    const ClipKind* root = layout_.find(layout_.rootClass);
    for (auto screen = layout_.returns.begin(); screen != layout_.returns.end(); ++screen) {
      if (!root->labelFrame(screen->label)) {
        fail(screen->line, "no label \"" + screen->label + "\" on the root clip");
      }
      if (screen->frames.last > root->frameCount) {
        fail(screen->line, "return screen " + std::to_string(screen->frames.last) +
                               " lies past the last frame " + std::to_string(root->frameCount));
      }
      for (int frame = screen->frames.first; frame <= screen->frames.last; ++frame) {
        if (const Section* section = layout_.sectionAt(frame)) {
          fail(screen->line, "return screen " + std::to_string(frame) + " lies inside section \"" +
                                 (section->label.empty() ? section->title : section->label) + "\"");
        }
        if (*root->labelFrame(screen->label) == frame) {
          fail(screen->line, "return screen " + std::to_string(frame) + " returns to itself");
        }
        for (auto other = layout_.returns.begin(); other != screen; ++other) {
          if (other->frames.contains(frame)) {
            fail(screen->line, "frame " + std::to_string(frame) + " is a return screen twice");
          }
        }
      }
    }
  }

  void open(std::string_view name) {
    blockLine_ = line_;
    blockName_ = name;
  }

  void motionStatement(std::string_view head) {
    if (head == "end") {
      expectWords(1, 1, "end");
      // Motion::at() would return a plain default placement for a motion without keys; here that
      // is refused as a fault.
      if (motion_->keys.empty()) fail("motion \"" + motion_->name + "\" has no key");
      motion_ = nullptr;
      return;
    }
    if (head != "key") fail("expected \"key FRAME DX DY SCALE ALPHA\" or \"end\"");
    expectWords(6, 6, "key FRAME DX DY SCALE ALPHA");
    Keyframe k{integer(words_[1], "a frame"), number(2, "DX"), number(3, "DY"), number(4, "SCALE"),
               number(5, "ALPHA")};
    if (k.frame < 1) fail("key frames count from 1");
    // Equal frames are refused too: Motion::at() divides by the distance between two neighbouring
    // keys, which must not be zero.
    if (!motion_->keys.empty() && k.frame <= motion_->keys.back().frame) {
      fail("key frames must ascend");
    }
    if (k.scale <= 0 || k.alpha < 0 || k.alpha > 1) fail("scale must be positive, alpha 0 to 1");
    motion_->keys.push_back(k);
  }

  void kindStatement(std::string_view head) {
    if (head == "end") {
      expectWords(1, 1, "end");
      if (kind_->isButton && !kind_->hitArea)
        fail("button " + kind_->className + " has no hit area");
      kind_ = nullptr;
      return;
    }
    if (head == "label" && !kind_->isButton) {
      expectWords(3, 3, "label NAME FRAME");
      // frames() also tests the number against the clip's length.
      const int frame = frames(2).first;
      if (!kind_->labels.emplace(std::string(words_[1]), frame).second) {
        fail("label \"" + std::string(words_[1]) + "\" is declared twice");
      }
      kind_->labelLines[std::string(words_[1])] = line_;
    } else if (head == "picture" && !kind_->isButton) {
      expectWords(7, 10, "picture FRAMES ASSET X Y W H [motion M] [solid]");
      // Must run before the test for `solid`: it reads the seventh word as the height, so a line
      // that puts `solid` there fails instead of losing its height.
      picture(frames(1), 2);
      if (words_.back() == "solid") {
        kind_->pictures.back().solid = true;
        // Without the flag only pairs of name and value are left from word 7 on, as options()
        // expects.
        words_.pop_back();
      }
      options(7, nullptr, &kind_->pictures.back().motion);
    } else if (head == "state" && kind_->isButton) {
      expectWords(7, 7, "state up|over|down ASSET X Y W H");
      // The frame on which each state's picture shows; `hit` has no picture and fills hitArea
      // instead.
      static const std::map<std::string_view, int> kStates{{"up", 1}, {"over", 2}, {"down", 3}};
      auto state = kStates.find(words_[1]);
      if (state == kStates.end()) fail("a state is up, over or down");
      picture(FrameRange{state->second, state->second}, 2);
    } else if (head == "hit" && kind_->isButton) {
      expectWords(5, 5, "hit X Y W H");
      kind_->hitArea = Rect{number(1, "X"), number(2, "Y"), number(3, "W"), number(4, "H")};
      if (kind_->hitArea->empty()) fail("a hit area has a positive size");
    } else if (head == "place" && !kind_->isButton) {
      expectWords(6, 10, "place FRAMES NAME|- CLASS X Y [scale S] [motion M]");
      Placement p;
      p.frames = frames(1);
      p.instanceName = words_[2] == "-" ? "" : std::string(words_[2]);
      p.className = words_[3];
      p.position = {number(4, "X"), number(5, "Y")};
      p.line = line_;
      options(6, &p.scale, &p.motion);
      // A name may be used again on other frames. After 1-3 a placement on 3-5 shares frame 3 and
      // fails, while 4-6 passes. Anonymous placements may overlap freely.
      for (const auto& other : kind_->placements) {
        if (!p.instanceName.empty() && other.instanceName == p.instanceName &&
            other.frames.first <= p.frames.last && p.frames.first <= other.frames.last) {
          fail("\"" + p.instanceName + "\" is placed twice on the same frame");
        }
      }
      // The size before the push is the index the placement is about to get, so this line must
      // come first. `items` keeps one drawing order across the two vectors.
      kind_->items.push_back({DisplayItem::Kind::Placement, kind_->placements.size()});
      kind_->placements.push_back(std::move(p));
    } else if (head == "text" && !kind_->isButton) {
      expectWords(4, 4, "text BLOCK motion M");
      if (words_[2] != "motion") fail("expected \"text BLOCK motion M\"");
      kind_->textMotions[std::string(words_[1])] = motionNamed(words_[3]);
    } else {
      fail("\"" + std::string(head) + "\" does not belong in " +
           (kind_->isButton ? "a button" : "a clip"));
    }
  }

  // Serves both `picture` and `state`. `at` is the index of the asset's word, and X, Y, W and H
  // are the four words after it.
  void picture(FrameRange range, std::size_t at) {
    Picture pic;
    pic.frames = range;
    pic.asset = words_[at];
    pic.rect = {number(at + 1, "X"), number(at + 2, "Y"), number(at + 3, "W"), number(at + 4, "H")};
    pic.line = line_;
    if (pic.rect.empty()) fail("a picture has a positive size");
    if (options_.pictureExists && !options_.pictureExists(pic.asset)) {
      const std::string folder = options_.pictureFolder;
      fail("no picture \"" + pic.asset + "\"" + (folder.empty() ? "" : " in " + folder));
    }
    kind_->items.push_back({DisplayItem::Kind::Picture, kind_->pictures.size()});
    kind_->pictures.push_back(std::move(pic));
  }

  void addExtraKinds() {
    for (const auto& extra : options_.extraKinds) {
      if (const ClipKind* declared = layout_.find(extra.className)) {
        fail(declared->line,
             "class \"" + extra.className + "\" comes from the texts; do not declare it");
      }
      auto kind = std::make_unique<ClipKind>();
      kind->className = extra.className;
      kind->frameCount = extra.frameCount;
      for (const auto& [block, motionName] : extra.textMotions) {
        const std::string& wanted = motionName;
        auto it = std::find_if(layout_.motions.begin(), layout_.motions.end(),
                               [&](const auto& m) { return m->name == wanted; });
        if (it == layout_.motions.end()) {
          fail(1, "no motion \"" + wanted + "\" for the entrance of " + block + " in " +
                      extra.className);
        }
        kind->textMotions[block] = it->get();
      }
      layout_.kinds.push_back(std::move(kind));
    }
  }

  void finish() {
    // Must come first: placements, and the root itself, may name a class that the caller supplies.
    addExtraKinds();
    // Width stays 0 until a `stage` statement sets it, and that statement accepts only positive
    // values.
    if (layout_.width <= 0) fail(1, "no \"stage WIDTH HEIGHT FPS\" statement");
    if (layout_.rootClass.empty()) fail(1, "no \"root CLASS\" statement");
    const ClipKind* root = layout_.find(layout_.rootClass);
    if (!root) fail(rootLine_, "the root class \"" + layout_.rootClass + "\" is not declared");
    if (root->isButton) fail(rootLine_, "the root is a clip, not a button");
    for (const auto& kind : layout_.kinds) {
      for (const auto& p : kind->placements) {
        // Checked here and not on the `place` line, so that a clip can place a class declared
        // further down.
        if (!layout_.find(p.className)) {
          fail(p.line, "unknown class \"" + p.className + "\"");
        }
        if (p.className == layout_.rootClass) fail(p.line, "the root class cannot be placed");
      }
    }
    checkSections();
    checkReturns();
    rejectNesting();
  }

  // A clip that contains itself, directly or through other clips, would be built without end.
  void rejectNesting() const {
    // A kind that is not in the map yet reads as 0, not visited.
    std::map<const ClipKind*, int> state;  // 1 while its placements are walked, 2 when done
    std::vector<std::string> path;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const ClipKind&)> walk = [&](const ClipKind& kind) {
      state[&kind] = 1;
      path.push_back(kind.className);
      for (const auto& p : kind.placements) {
        const ClipKind* child = layout_.find(p.className);
        if (!child) continue;
        // State 1 means that the child is still on the path, so placing it closes a loop. If A
        // places B and B places A, the path is A, B and the message reads "A places B places A",
        // on the line of the placement in B.
        if (state[child] == 1) {
          std::string chain;
          // Starts at the child, so clips that merely lead to the loop are left out of the
          // message.
          auto from = std::find(path.begin(), path.end(), child->className);
          for (auto it = from; it != path.end(); ++it) chain += *it + " places ";
          fail(p.line, chain + p.className + ": a clip cannot contain itself");
        }
        // A finished kind is not walked again, however many clips place it.
        if (state[child] == 0) walk(*child);
      }
      path.pop_back();
      state[&kind] = 2;
    };
    for (const auto& kind : layout_.kinds) {
      // Starts from each kind rather than from the root alone, so a loop among clips that the root
      // does not reach is found too.
      if (state[kind.get()] == 0) walk(*kind);
    }
  }

  // words_ and blockName_ are views into this text, so it must outlive the Reader.
  std::string_view source_;
  const LayoutParseOptions& options_;
  Layout layout_;
  std::vector<std::string_view> words_;
  int line_ = 0;
  int rootLine_ = 0;
  int blockLine_ = 0;
  std::string_view blockName_;
  Motion* motion_ = nullptr;
  ClipKind* kind_ = nullptr;
};

}  // namespace

// The Layout holds its own copies of names and titles, so `source` and `options` are needed only
// during the call.
Layout parseLayout(std::string_view source, const LayoutParseOptions& options) {
  return Reader(source, options).read();
}

}  // namespace rt
