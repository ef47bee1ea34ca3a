#include "soak/GuideRules.h"

#include <algorithm>
#include <set>

#include "guide/Guide.h"
#include "navigation/ScreenMap.h"
#include "replay/StateJson.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/input/HitTest.h"
#include "runtime/text/TextService.h"
#include "screens/mvidar_305.h"
#include "screens/mvifeh_16.h"
#include "soak/StageQueries.h"

namespace soak {
namespace {

constexpr int kCover = guide::kCoverScreen, kMain = guide::kMainScreen,
              kLastFrame = guide::kScreens, kMenuArmed = guide::mvifeh_16::kArmedFrame,
              kLinkArmed = guide::mvidar_305::kArmedFrame;

// Asks the guide's built layout, so the rules hold no list of return screens of their own.
bool isReturnScreen(int frame) { return guide::isReturnScreen(guide::builtLayout(), frame); }

// Where one swipe takes the main sequence: one screen, a return screen counting as none.
int swipeTarget(int frame, int offset) {
  // Offset 1 goes one frame back and -1 one frame on, stopping at the cover and at the last frame.
  // Other offsets, such as 0, 2 or INT_MIN, leave the frame as it is.
  int next = frame;
  if (offset == 1 && frame > kCover) next = frame - 1;
  if (offset == -1 && frame < kLastFrame) next = frame + 1;
  return isReturnScreen(next) ? kMain : next;
}

// The section label each menu button opens.
std::optional<std::string_view> sectionOf(std::string_view clicked) {
  // The whole path is compared, so a button of the same name in another clip opens no section, and
  // neither does the empty path of an event that clicked nothing.
  for (const guide::MenuEntry& entry : guide::kSectionMenu) {
    if (clicked == "mvifeh_16/" + std::string(entry.button)) return entry.label;
  }
  return std::nullopt;
}

// An object that is not on the stage counts as frame 0.
int frameOf(const rt::DisplayObject* object) { return object ? object->currentFrame() : 0; }

// A pointer event reduced to its two ends and its duration, which is all the prediction needs. A
// tap has equal ends.
struct Stroke {
  rt::Point from, to;
  int milliseconds = 0;
};

// Gives nothing for ticks, for swipe commands and for a path whose centre cannot be found. The
// second finger of a gesture is left out on purpose, since it must not change what the stroke
// does.
std::optional<Stroke> strokeOf(Session& session, const SoakEvent& event) {
  if (const auto* tap = std::get_if<replay::TapPathCommand>(&event)) {
    auto at = replay::centreOfPath(session.stage(), tap->path);
    if (!at) return std::nullopt;
    return Stroke{*at, *at, 80};
  }
  if (const auto* tap = std::get_if<replay::TapPointCommand>(&event)) {
    return Stroke{tap->at, tap->at, 80};
  }
  if (const auto* drag = std::get_if<replay::DragCommand>(&event)) {
    return Stroke{drag->from, drag->to, drag->milliseconds};
  }
  if (const auto* g = std::get_if<PointerGesture>(&event)) {
    return Stroke{g->from, g->to, g->milliseconds};
  }
  return std::nullopt;
}

// Keeps the order of the blocks, which matters because the about clip's rule compares this text as
// a whole, for example "textField_4,__id134_".
std::string names(const std::vector<const rt::text::BlockRegistration*>& blocks) {
  std::string out;
  for (const auto* b : blocks) out += (out.empty() ? "" : ",") + b->instanceName;
  return out.empty() ? "none" : out;
}

bool displays(const rt::DisplayObject& object, std::string_view block) {
  const auto shown = rt::text::displayedBlocks(object);
  return std::any_of(shown.begin(), shown.end(),
                     [&](const auto* b) { return b->instanceName == block; });
}

}  // namespace

void GuideRules::before(Session& session, const SoakEvent& event) {
  auto& stage = session.stage();
  // Clears the last event's prediction too. Without this an old click or swipe would be blamed on
  // an event that made none.
  start_ = Start{};
  start_.frame = stage.root()->currentFrame();
  start_.ended = stage.ended();
  const auto* overlay = rootChild(stage, "zek");
  start_.overlayVisible = overlay && overlay->visible();
  start_.menuFrame = frameOf(findByClass(stage, "mvifeh_16"));
  start_.aboutFrame = frameOf(findByClass(stage, "mvidar_305"));
  start_.opened = session.system().opened.size();
  // The full state is written out only once the application has ended, when after() needs it to
  // show that nothing changes any more.
  if (start_.ended) start_.stateJson = session.replayer().stateJson();
  if (!start_.ended && isPointerInput(event)) predictPointer(session, event);
}

void GuideRules::predictPointer(Session& session, const SoakEvent& event) {
  auto& stage = session.stage();
  const auto stroke = strokeOf(session, event);
  if (!stroke) return;
  if (stage.inputMode() == rt::InputMode::Gesture) {
    start_.swipe = stage.input().recognizer().recognise(stroke->from, 0, stroke->to,
                                                        std::uint32_t(stroke->milliseconds));
    // A drag sideways moves the screen and is no tap.
    if (start_.swipe || stage.input().recognizer().draggingSideways(stroke->from, stroke->to)) {
      return;
    }
  }
  // A press or release beside the stage hits nothing.
  const rt::Rect area{0, 0, stage.layout().width, stage.layout().height};
  if (!area.contains(stroke->from) || !area.contains(stroke->to)) return;
  const session::Listening& listening = session.replayer().session().listening();
  const auto speaker = listening.speakerRect(stage);
  if (listening.on() || (speaker && speaker->contains(stroke->to))) {
    start_.listening = true;
    return;
  }
  const rt::HitTarget pressed = rt::hitTest(*stage.root(), stroke->from);
  const rt::HitTarget released = rt::hitTest(*stage.root(), stroke->to);
  if (!pressed || pressed.object != released.object || pressed.fieldName != released.fieldName) {
    return;
  }
  start_.clicked = rt::pathOf(*pressed.object);
  if (!pressed.fieldName.empty()) start_.clicked += "/" + std::string(pressed.fieldName);
  start_.clickedObject = pressed.object->weak_from_this();
}

std::optional<int> GuideRules::expectedFrame(const SoakEvent& event) const {
  if (const auto* swipe = std::get_if<replay::SwipeCommand>(&event)) {
    return swipeTarget(start_.frame, swipe->offsetX);
  }
  if (std::holds_alternative<replay::TickCommand>(event)) return std::nullopt;
  if (start_.swipe) return swipeTarget(start_.frame, *start_.swipe);
  if (start_.clicked == "feh1" || start_.clicked == "home") return kMain;
  if (sectionOf(start_.clicked) && start_.menuFrame == kMenuArmed) return std::nullopt;
  return start_.frame;
}

std::optional<Violation> GuideRules::after(Session& session, const SoakEvent& event,
                                           const std::optional<std::string>& failure) {
  if (!check(!failure)) return Violation{"no-exception", *failure};
  auto& stage = session.stage();
  if (start_.ended) {
    if (!check(session.replayer().stateJson() == start_.stateJson)) {
      return Violation{"nothing-after-exit", "the state changed after the application ended"};
    }
    return std::nullopt;
  }
  const int frame = stage.root()->currentFrame();
  if (!check(!isReturnScreen(frame))) {
    return Violation{"never-on-a-return-screen", "left on frame " + std::to_string(frame)};
  }
  if (!check(!stage.root()->isPlaying())) {
    return Violation{"main-sequence-held", "playing on frame " + std::to_string(frame)};
  }
  if (!check(stage.inputMode() == rt::InputMode::Gesture)) {
    return Violation{"gesture-input", "touch input is no longer in gesture mode"};
  }
  if (start_.listening && !std::holds_alternative<replay::TickCommand>(event)) {
    return checkBlocks(session);
  }
  if (auto v = checkNavigation(session, event)) return v;
  if (auto v = checkOverlayAndExit(session)) return v;
  if (auto v = checkLink(session)) return v;
  return checkBlocks(session);
}

std::optional<Violation> GuideRules::checkNavigation(Session& session, const SoakEvent& event) {
  const int frame = session.stage().root()->currentFrame();
  const std::string moved = "from " + std::to_string(start_.frame) + " to " + std::to_string(frame);
  if (std::holds_alternative<replay::TickCommand>(event)) {
    // The one move that time alone may make is from the cover to the main screen. However many
    // ticks the event holds, any other change of frame is a violation.
    const bool intro = start_.frame == kCover && frame == kMain;
    if (!check(frame == start_.frame || intro)) {
      return Violation{"ticks-move-only-by-the-intro", moved};
    }
    return std::nullopt;
  }
  if (auto section = sectionOf(start_.clicked)) {
    const auto labelled = session.stage().root()->kind().labelFrame(*section);
    // An armed menu must land on the frame of the section's label. Before that the click must
    // leave the frame alone, and the violation then carries the name of the second rule.
    const int expected = start_.menuFrame == kMenuArmed ? labelled.value_or(0) : start_.frame;
    if (!check(frame == expected)) {
      return Violation{start_.menuFrame == kMenuArmed ? "menu-button-opens-its-section"
                                                      : "menu-dead-before-frame-11",
                       start_.clicked + " on menu frame " + std::to_string(start_.menuFrame) +
                           " moved " + moved};
    }
    return std::nullopt;
  }
  const auto expected = expectedFrame(event);
  if (expected && !check(frame == *expected)) {
    // A swipe may come from a command or from a recognised stroke; this only picks the name of the
    // broken rule.
    const bool swiped = start_.swipe || std::holds_alternative<replay::SwipeCommand>(event);
    return Violation{swiped ? "one-swipe-one-screen" : "clicks-move-as-their-control-says",
                     moved + ", expected " + std::to_string(*expected) +
                         (start_.clicked.empty() ? "" : " after a click on " + start_.clicked)};
  }
  return std::nullopt;
}

std::optional<Violation> GuideRules::checkOverlayAndExit(Session& session) {
  auto& stage = session.stage();
  const int frame = stage.root()->currentFrame();
  const bool overlayClicked = start_.clicked == "zek/btnexit";
  if (stage.ended()) {
    // Uses the state before the event, since the overlay and the frame must have been right when
    // the click was made.
    const bool byOverlay = overlayClicked && start_.overlayVisible && start_.frame == kMain;
    if (!check(byOverlay)) {
      return Violation{"exit-only-by-the-overlay", "ended after a click on \"" + start_.clicked +
                                                       "\" on frame " +
                                                       std::to_string(start_.frame)};
    }
    if (!check(session.system().exitStatus == 0)) {
      return Violation{"exit-with-success", "the exit status is not 0"};
    }
    return std::nullopt;
  }
  // The reverse of the rule above: the application is still running here, so the overlay's exit
  // button cannot have been clicked.
  if (!check(!overlayClicked)) {
    return Violation{"overlay-exit-ends", "a click on zek/btnexit did not end the application"};
  }
  if (frame != kMain) return std::nullopt;
  const auto* overlay = rootChild(stage, "zek");
  if (!check(overlay != nullptr)) return Violation{"overlay-on-main-screen", "no zek on frame 2"};
  // Arriving from another screen must hide the overlay, whatever its state was before the event.
  if (start_.frame != kMain) {
    if (!check(!overlay->visible())) {
      return Violation{"main-screen-arrival-hides-overlay",
                       "zek shown on arrival from frame " + std::to_string(start_.frame)};
    }
    return std::nullopt;
  }
  // While the guide stays on the main screen only two clicks change the overlay: btnexit on the
  // root shows it and zek/btn2n hides it. After ticks or other clicks it must be as it was.
  bool expected = start_.overlayVisible;
  if (start_.clicked == "btnexit") expected = true;
  if (start_.clicked == "zek/btn2n") expected = false;
  if (!check(overlay->visible() == expected)) {
    return Violation{"overlay-state-table", std::string("zek ") +
                                                (overlay->visible() ? "shown" : "hidden") +
                                                " after a click on \"" + start_.clicked + "\""};
  }
  return std::nullopt;
}

std::optional<Violation> GuideRules::checkLink(Session& session) {
  const auto& opened = session.system().opened;
  const bool armedLinkClicked =
      start_.clicked == "mvidar_305/textField_4" && start_.aboutFrame == kLinkArmed;
  // With 3 addresses opened before, an armed click must leave 4 and any other event 3, so a second
  // opening is caught as well as a missing one.
  if (!check(opened.size() == start_.opened + (armedLinkClicked ? 1 : 0))) {
    return Violation{"link-opens-once-when-armed",
                     std::to_string(opened.size() - start_.opened) +
                         " addresses asked after a click on \"" + start_.clicked +
                         "\" with the about clip on frame " + std::to_string(start_.aboutFrame)};
  }
  // The count checked above has just grown by one, so back() has an element to return.
  if (armedLinkClicked && !check(opened.back() == guide::mvidar_305::websiteAddress())) {
    return Violation{"link-opens-the-website", "asked for " + opened.back()};
  }
  if (start_.clicked == "zekfgh_310/button_5") {
    // The event may have removed the button or detached it from its parent, and then there is no
    // widget to mark.
    if (auto button = start_.clickedObject.lock(); button && button->parent()) {
      tracked(*button->parent()).revealed = true;
    }
  }
  return std::nullopt;
}

GuideRules::Tracked& GuideRules::tracked(const rt::DisplayObject& object) {
  auto& entry = tracked_[&object];
  // An address can be used again after its object is gone. The old entry's weak pointer then no
  // longer locks to this object, so the entry starts afresh and the newcomer does not inherit its
  // revealed mark or its count.
  if (entry.object.lock().get() != &object) {
    entry = Tracked{object.weak_from_this(), 0, false};
    // Counted when the object is first seen, as the number checkObjectBlocks holds it to from then
    // on.
    entry.registrations = rt::text::StaticTextService::shared().blocksOf(object).size() +
                          rt::text::FieldTextService::shared().blocksOf(object).size();
  }
  return entry;
}

std::optional<Violation> GuideRules::checkBlocks(Session& session) {
  std::optional<Violation> found;
  session.stage().forEachObject([&](rt::DisplayObject& object) {
    // The walk goes on over the remaining objects, but the first violation is kept and no more are
    // looked for.
    if (!found) found = checkObjectBlocks(object);
  });
  if (tracked_.size() > 4096) {
    // Keeps a long run from piling up entries of dead objects. Dropping them loses nothing, as
    // tracked() would reset them anyway, and live objects keep their marks.
    std::erase_if(tracked_, [](const auto& entry) { return entry.second.object.expired(); });
  }
  return found;
}

// Works out from the registrations which blocks the object should show on its present frame, then
// compares them with those it does show.
std::optional<Violation> GuideRules::checkObjectBlocks(const rt::DisplayObject& object) {
  const int frame = object.currentFrame();
  std::set<const rt::text::BlockRegistration*> expected;
  std::size_t registrations = 0;
  for (const rt::text::TextService* service :
       {static_cast<rt::text::TextService*>(&rt::text::FieldTextService::shared()),
        static_cast<rt::text::TextService*>(&rt::text::StaticTextService::shared())}) {
    for (const auto& block : service->blocksOf(object)) {
      ++registrations;
      // A last frame of -1 means the first frame alone: 8 and -1 show a block on frame 8 only,
      // while 8 and 12 show it on frames 8 to 12, both included.
      const bool inRange = block.lastFrame == -1
                               ? frame == block.firstFrame
                               : block.firstFrame <= frame && frame <= block.lastFrame;
      // A block tied to a field is expected only while that field is visible.
      if (inRange && (!block.field || block.field->visible())) expected.insert(&block);
    }
  }
  const auto shown = rt::text::displayedBlocks(object);
  const std::string where = rt::pathOf(object) + " on frame " + std::to_string(frame);
  // The sizes are compared as well because a set hides repeats: a block shown twice would still
  // give an equal set.
  if (!check(std::set(shown.begin(), shown.end()) == expected && shown.size() == expected.size())) {
    return Violation{"blocks-shown-exactly-on-their-frames", where + " shows " + names(shown)};
  }
  // Two different registrations can share an instance name. The comparison above lets both through
  // if both are in range, so names are checked on their own.
  std::set<std::string_view> distinct;
  for (const auto* b : shown) distinct.insert(b->instanceName);
  if (!check(distinct.size() == shown.size())) {
    return Violation{"one-block-per-name", where + " shows " + names(shown)};
  }
  Tracked& entry = tracked(object);
  if (!check(entry.registrations == registrations)) {
    return Violation{"registrations-made-once",
                     where + " had " + std::to_string(entry.registrations) +
                         " registrations, now " + std::to_string(registrations)};
  }
  // An object without registrations is not held to this rule. With them, frame 7 must show none,
  // frame 8 up to the one before kLinkArmed the first pair, and kLinkArmed onward the second.
  if (object.className() == "mvidar_305" && registrations > 0) {
    const std::string want = frame < 8            ? "none"
                             : frame < kLinkArmed ? "textField_4,__id134_"
                                                  : "textField_4,__id135_";
    if (!check(names(shown) == want)) {
      return Violation{"about-clip-blocks", where + " shows " + names(shown) + ", not " + want};
    }
  }
  if (object.className() == "zekfgh_310" && registrations > 0) {
    const bool revealed = entry.revealed;
    // Exactly one of the two blocks shows: textField_5 until the button is clicked and fka
    // afterwards. No rule clears the mark while the object lives, so a widget that turns back is
    // reported.
    if (!check(displays(object, "fka") == revealed &&
               displays(object, "textField_5") == !revealed)) {
      return Violation{"contact-widget-one-way",
                       where + (revealed ? " (revealed)" : "") + " shows " + names(shown)};
    }
  }
  return std::nullopt;
}

}  // namespace soak
