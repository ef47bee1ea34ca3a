#include "GuideRecorder.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "content/Catalogue.h"
#include "embedded/GuideAssets.h"
#include "guide/Guide.h"
#include "guide/GuideClasses.h"
#include "navigation/ScreenMap.h"
#include "runtime/clip/Clip.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/system/RecordingSystem.h"
#include "runtime/text/TextService.h"
#include "runtime/text/TextState.h"
#include "text/EmbeddedFonts.h"
#include "text/TextClass.h"

namespace audit {
namespace {

// Enough for the longest clip (it holds at frame 76) to reach its hold from its first frame.
constexpr int kTicksPerScreen = 100;

// Has to give the same text as the traced call, for example "FieldTextService.addBlock(title, 1,
// 4)", because add() finds an object's construction by comparing these strings.
std::string addBlockCall(const std::string& service, const rt::text::BlockRegistration& block) {
  return service + ".addBlock(" + block.instanceName + ", " + std::to_string(block.firstFrame) +
         ", " + std::to_string(block.lastFrame) + ")";
}

bool isAddBlock(const std::string& call) { return call.find(".addBlock(") != std::string::npos; }

// The service calls of one construction: from its direct font check to the last completion.
struct Construction {
  std::vector<std::string> calls;
  // Set once an instance has taken this construction, so that a second instance with equal blocks
  // takes the next one.
  bool claimed = false;

  // Sorted because the calls of the two services may alternate here, while add() lists one
  // service's blocks after the other's.
  std::vector<std::string> sortedAddBlocks() const {
    std::vector<std::string> adds;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(adds), isAddBlock);
    std::sort(adds.begin(), adds.end());
    return adds;
  }
};

std::string writtenOut(const rt::markup::Document* document) {
  if (!document) return {};
  const rt::markup::Settings saved = rt::markup::Parser::settings();
  // Pretty printing is a shared parser setting; it is off only for this call, so that the recorded
  // text gets no layout whitespace of its own.
  rt::markup::Parser::setPrettyPrinting(false);
  std::string text = document->serialize();
  rt::markup::Parser::setSettings(saved);
  return text;
}

// A class found in the catalogue is answered from there alone: if it lacks the block, the result
// is empty. The about texts, searched by block name only, serve classes the catalogue does not
// hold.
std::string dataLineOf(const std::string& className, const std::string& blockName) {
  try {
    if (const auto* entry = guide::builtCatalogue().find(className)) {
      for (const auto& block : entry->blocks) {
        if (block.name == blockName) return block.markup;
      }
      return {};
    }
    if (const auto* block = guide::builtAboutTexts().find(blockName)) return block->markup;
  } catch (const std::exception&) {
    // An unreadable data file shows as blocks without a data line.
  }
  return {};
}

// The observer has to be attached when the guide is built: calls made before that would belong to
// no construction, and their objects could not be matched.
class Recorder {
 public:
  explicit Recorder(Recording& out)
      : out_(out), trace_([this](const std::string& call) { onCall(call); }) {}
  // The trace's callback holds this object's address, so a copy would carry a callback that still
  // feeds the first recorder.
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  // What watches the text services of the guide under record.
  rt::text::TextCallObserver* observer() { return &trace_; }

  // Records every object on the display list that was not seen before, and the frames and holds
  // of those that were.
  void collect(const rt::Stage& stage) {
    stage.forEachObject([&](rt::DisplayObject& object) {
      auto known = index_.find(&object);
      if (known == index_.end()) {
        add(object.shared_from_this(), true);
      } else {
        observe(object, out_.instances[known->second]);
      }
    });
  }

  // Instances built alone are not counted, since they are added with `placed` false.
  bool hasPlacedInstance(std::string_view className) const {
    return std::any_of(
        out_.instances.begin(), out_.instances.end(),
        [&](const RecordedInstance& i) { return i.placed && i.className == className; });
  }

  // Builds one instance of `className` below the outermost clip, outside its display list, and
  // plays it until it holds.
  void buildAlone(guide::Guide& guide, const rt::ClassRegistry& registry, std::string_view name) {
    const std::string className(name);
    const rt::ClipKind* kind = guide.layout().find(className);
    if (!kind) {
      addFailed(className, "the layout data has no kind for it");
      return;
    }
    // The new object is given a pointer to its placement. A deque leaves its elements where they
    // are when more are appended, so earlier pointers stay valid.
    auto& placement = placements_.emplace_back();
    placement.instanceName = className;
    placement.className = className;
    std::shared_ptr<rt::DisplayObject> object;
    try {
      object =
          registry.create(rt::ObjectInit{&guide.stage(), kind, guide.stage().root(), &placement});
    } catch (const std::exception& failure) {
      addFailed(className, std::string("its construction failed: ") + failure.what());
      return;
    }
    RecordedInstance& instance = add(object, false);
    if (auto* clip = dynamic_cast<rt::Clip*>(object.get())) {
      clip->start();
      observe(*clip, instance);
      // The loop runs its full count even after the clip holds; observe() keeps the first hold it
      // sees.
      for (int tick = 0; tick < kTicksPerScreen; ++tick) {
        clip->advance();
        observe(*clip, out_.instances[index_.at(clip)]);
      }
    }
  }

  // What each instance's font installer registers, in the order of the embedded font classes.
  void recordInstalledFonts() {
    auto& fonts = rt::fonts::FontList::shared();
    for (const auto& [object, at] : index_) {
      auto* text = dynamic_cast<const guide::TextClass*>(object);
      if (!text || !text->__installFonts_) continue;
      std::set<std::string, std::less<>> registered;
      // The watcher writes to a set local to this pass, so it is taken off again below before that
      // set is gone.
      fonts.watchRegistrations([&](std::string_view className) { registered.emplace(className); });
      try {
        text->__installFonts_();
      } catch (const std::exception& failure) {
        // Fonts registered before the failure are still listed after this entry.
        out_.instances[at].installedFonts.push_back(std::string("failed: ") + failure.what());
      }
      fonts.watchRegistrations({});
      // Walking the embedded fonts, not the set, gives their order instead of the alphabetical
      // one, and leaves out registered names that are not among them.
      for (const auto& font : guide::embeddedFonts()) {
        if (registered.contains(font.className)) {
          out_.instances[at].installedFonts.emplace_back(font.className);
        }
      }
    }
  }

 private:
  void onCall(const std::string& call) {
    const bool fontCheck = call.find(".checkFonts(") != std::string::npos;
    if (fontCheck && call.find("(deferred)") != std::string::npos) return;
    // A direct font check opens a new construction and later calls join it: check, addBlock,
    // addBlock, check, addBlock gives groups of three and two calls. Calls that come before the
    // first check get a group of their own.
    if (fontCheck || constructions_.empty()) constructions_.emplace_back();
    constructions_.back().calls.push_back(call);
  }

  void observe(const rt::DisplayObject& object, RecordedInstance& instance) {
    instance.highestFrame = std::max(instance.highestFrame, object.currentFrame());
    const auto* clip = dynamic_cast<const rt::Clip*>(&object);
    // Zero means no hold seen yet, so the first frame at which the clip is found stopped is kept,
    // whatever it plays later.
    if (clip && !clip->isPlaying() && instance.heldAt == 0) instance.heldAt = clip->currentFrame();
  }

  // There is no object to index, so the font pass does not visit this entry.
  void addFailed(const std::string& className, const std::string& failure) {
    RecordedInstance instance;
    instance.className = className;
    instance.failure = failure;
    out_.instances.push_back(std::move(instance));
  }

  RecordedInstance& add(const std::shared_ptr<rt::DisplayObject>& object, bool placed) {
    const auto& fieldBlocks = rt::text::FieldTextService::shared().blocksOf(*object);
    const auto& staticBlocks = rt::text::StaticTextService::shared().blocksOf(*object);
    const auto* text = dynamic_cast<const guide::TextClass*>(object.get());
    kept_.push_back(object);
    // The size before the append is the position of the new instance: with five recorded, it gets
    // index 5.
    index_[object.get()] = out_.instances.size();
    RecordedInstance& instance = out_.instances.emplace_back();
    instance.className = object->className();
    instance.placed = placed;
    instance.isButton = object->isButton();
    if (auto* clip = dynamic_cast<const rt::Clip*>(object.get())) {
      instance.frameCount = clip->totalFrames();
    } else {
      instance.frameCount = 4;
    }
    if (text) instance.checkFontName = text->__checkFontName_;
    observe(*object, instance);
    // A text object without blocks goes on: its empty key matches the first unclaimed construction
    // that made no addBlock call.
    if (fieldBlocks.empty() && staticBlocks.empty() && !text) return instance;

    std::vector<std::string> key;
    for (const auto& b : fieldBlocks) key.push_back(addBlockCall("FieldTextService", b));
    for (const auto& b : staticBlocks) key.push_back(addBlockCall("StaticTextService", b));
    std::sort(key.begin(), key.end());
    auto construction = std::find_if(
        constructions_.begin(), constructions_.end(),
        [&](const Construction& c) { return !c.claimed && c.sortedAddBlocks() == key; });
    std::vector<std::pair<std::string, const rt::text::BlockRegistration*>> ordered;
    // The calls tell how the two services alternated, and the counters take each service's blocks
    // in turn: field, static, field reads fieldBlocks[0], staticBlocks[0], fieldBlocks[1]. The
    // keys were equal, so neither counter can pass the end of its list.
    std::size_t nextField = 0, nextStatic = 0;
    if (construction != constructions_.end()) {
      construction->claimed = true;
      instance.calls = construction->calls;
      for (const auto& call : instance.calls) {
        if (!isAddBlock(call)) continue;
        if (call.starts_with("FieldTextService")) {
          ordered.emplace_back("FieldTextService", &fieldBlocks[nextField++]);
        } else {
          ordered.emplace_back("StaticTextService", &staticBlocks[nextStatic++]);
        }
      }
    } else {
      // Without a matching construction the blocks are still recorded, field blocks first, and the
      // instance's calls stay empty.
      for (const auto& b : fieldBlocks) ordered.emplace_back("FieldTextService", &b);
      for (const auto& b : staticBlocks) ordered.emplace_back("StaticTextService", &b);
    }
    const std::size_t at = out_.instances.size() - 1;
    for (const auto& [service, registration] : ordered) {
      RecordedBlock block;
      block.instance = at;
      block.containerClass = instance.className;
      block.service = service;
      block.name = registration->instanceName;
      block.firstFrame = registration->firstFrame;
      block.lastFrame = registration->lastFrame;
      block.box = registration->box;
      block.multiFrame = registration->multiFrame;
      block.singleFrame = registration->singleFrame;
      block.completed = registration->completed;
      block.markup = writtenOut(registration->markup.get());
      block.dataLine = dataLineOf(instance.className, block.name);
      out_.blocks.push_back(std::move(block));
    }
    return out_.instances[at];
  }

  Recording& out_;
  rt::text::TextCallTrace trace_;
  std::deque<Construction> constructions_;
  std::deque<rt::Placement> placements_;  // the placements of instances built alone
  // Every instance seen stays alive, so that no later object takes its address.
  std::vector<std::shared_ptr<rt::DisplayObject>> kept_;
  // Holds positions in out_.instances, which stay right as more instances are appended.
  std::map<const rt::DisplayObject*, std::size_t> index_;
};

}  // namespace

Recording recordGuide(const std::vector<std::string_view>& classesToCover) {
  Recording out;
  rt::RecordingSystem system;
  {
    // Declared before the guide and so destroyed after it, because the guide is handed a pointer
    // to the trace inside.
    Recorder recorder(out);
    std::unique_ptr<guide::Guide> guide;
    try {
      guide = std::make_unique<guide::Guide>(system, guide::builtLayout(), recorder.observer());
    } catch (const std::exception& failure) {
      out.failures.push_back(std::string("the guide could not be built: ") + failure.what());
      return out;
    }
    rt::Stage& stage = guide->stage();
    // Takes in what the guide's construction placed, before the first move to a frame.
    recorder.collect(stage);
    for (int frame = 1; frame <= guide::kScreens; ++frame) {
      stage.root()->goToFrameAndHold(frame);
      recorder.collect(stage);
      for (int tick = 0; tick < kTicksPerScreen; ++tick) {
        stage.tick();
        // Collecting after every tick also catches objects that stay on the display list for a
        // short time, and the frame at which a clip first holds.
        recorder.collect(stage);
      }
    }
    rt::ClassRegistry registry;
    guide::registerGuideClasses(registry);
    for (std::string_view className : classesToCover) {
      if (!recorder.hasPlacedInstance(className)) recorder.buildAlone(*guide, registry, className);
    }
    // Comes last so that the instances built alone are covered too.
    recorder.recordInstalledFonts();
  }
  return out;
}

}  // namespace audit
