#include "replay/Replayer.h"

#include <cmath>

#include "embedded/DrawnAtBuild.h"
#include "embedded/GuideAssets.h"
#include "replay/Quoted.h"
#include "replay/StateJson.h"
#include "replay/Storyboard.h"
#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/render/FrameRenderer.h"
#include "runtime/render/PngFile.h"
#include "runtime/render/Scene.h"
#include "runtime/stage/PointerInput.h"
#include "runtime/text/TextService.h"

namespace replay {
namespace {

// Script fingers are pointers 1 to kMaxFinger + 1; taps and drags use one beyond them.
constexpr int kFinger = kMaxFinger + 2;
constexpr std::uint32_t kTapMs = 80;
constexpr std::uint32_t kMoveStepMs = 16;

// How `object` stands on the stage: its own transform and those of the clips above it.
rt::Transform toStage(const rt::DisplayObject& object) {
  rt::Transform placed;
  // Stops at the object that has no parent, so the root's own transform is left out and the result
  // is in the root's coordinates. The object itself comes first and each clip above it is applied
  // after.
  for (const rt::DisplayObject* at = &object; at->parent(); at = at->parent()) {
    placed = placed.then(at->transform());
  }
  return placed;
}

}  // namespace

// Tries the path as an object first and as a text field second, so an object wins when both have
// the name. For "a/b" the second try looks for a field "b" displayed by the object at "a"; without
// a slash it looks in the root.
std::optional<rt::Point> centreOfPath(rt::Stage& stage, std::string_view path) {
  const rt::Clip* root = stage.root();
  if (!root) return std::nullopt;
  if (const rt::DisplayObject* object = rt::findByPath(*root, path)) {
    const rt::Rect area = toStage(*object).apply(object->bounds());
    return rt::Point{area.x + area.width / 2, area.y + area.height / 2};
  }
  // The last step may name a text field of the object before it.
  const std::size_t slash = path.rfind('/');
  const rt::DisplayObject* container =
      slash == std::string_view::npos ? root : rt::findByPath(*root, path.substr(0, slash));
  if (!container) return std::nullopt;
  const std::string_view field = slash == std::string_view::npos ? path : path.substr(slash + 1);
  for (const auto* block : rt::text::displayedBlocks(*container)) {
    if (block->field && block->instanceName == field) {
      // The field's box passes through two transforms: the text's own within its container, then
      // the container's placing on the stage.
      const rt::Rect box =
          toStage(*container)
              .apply(container->textTransform(block->instanceName).apply(block->box));
      return rt::Point{box.x + box.width / 2, box.y + box.height / 2};
    }
  }
  return std::nullopt;
}

Replayer::Replayer(const session::SessionOptions& options, const std::string& audioOut)
    : session_(system_, options), fullscreen_(options.fullscreen) {
  if (!audioOut.empty()) {
    audio_ = std::make_unique<WavOut>(audioOut, rt::audio::NarrationPlayer::kSampleRate);
  }
}

// Worked out from the tick count each time instead of summed, so rounding does not pile up: at 24
// frames a second, 36 ticks give 1500 ms.
double Replayer::sessionMs() const {
  return double(ticks_) * 1000.0 / session_.layout().framesPerSecond;
}

rt::render::FrameImage Replayer::shot() {
  if (!renderer_) {
    // Shots are taken of one screen after another: no screen is drawn ahead.
    renderer_ = std::make_unique<rt::render::FrameRenderer>(
        guide::pictures(), guide::firstFrameRasters(), rt::render::PicturesKept::ShownScreen);
  }
  const rt::Layout& layout = guide().layout();
  return renderer_->render(guide().stage(), static_cast<int>(layout.width),
                           static_cast<int>(layout.height));
}

bool Replayer::writeShot(const std::string& file) {
  const bool written = rt::render::writePng(shot(), file);
  // Shots come now and then between the commands: no frame waits in memory for the next.
  renderer_->releaseFrame();
  return written;
}

bool Replayer::wakesOnly(const Command& command) {
  if (!isInput(command)) return false;
  using Gesture = session::GuideSession::Gesture;
  const double now = sessionMs();
  if (const auto* finger = std::get_if<FingerCommand>(&command)) {
    const Gesture gesture = finger->kind == FingerCommand::Kind::Press  ? Gesture::Begins
                            : finger->kind == FingerCommand::Kind::Move ? Gesture::Moves
                                                                        : Gesture::Ends;
    return session_.absorbsInput(now, gesture);
  }
  // A tap, drag, swipe or key is a whole gesture.
  if (!session_.absorbsInput(now, Gesture::Begins)) return false;
  session_.absorbsInput(now, Gesture::Ends);
  return true;
}

void Replayer::run(const ScriptLine& line, std::ostream& out) {
  if (wakesOnly(line.command)) return;
  if (isInput(line.command) && !inputIgnored()) session_.noteInput(sessionMs());
  auto& stage = session_.stage();
  std::visit(
      [&](const auto& command) {
        using T = std::decay_t<decltype(command)>;
        if constexpr (std::is_same_v<T, TickCommand>) {
          const double frameMs = 1000.0 / guide().layout().framesPerSecond;
          for (int i = 0; i < command.count && !session_.stage().ended(); ++i) {
            // Nothing plays on the black screen.
            if (!session_.blanked()) session_.stage().tick();
            ++ticks_;
            clockMs_ += static_cast<std::uint32_t>(std::lround(frameMs));
            session_.noteTick(sessionMs(), rt::render::everyClipHolds(session_.stage()));
            const auto sound = session_.tickSound();
            if (audio_) audio_->write(sound);
            session_.restartIfDue(sessionMs());
            session_.blankIfDue(sessionMs());
            session_.stage().input().advance(clockMs_);
          }
        } else if constexpr (std::is_same_v<T, TapPathCommand>) {
          auto at = centreOfPath(stage, command.path);
          if (!at) throw ScriptError(line.number, "nothing present at " + quotedWord(command.path));
          tap(*at);
        } else if constexpr (std::is_same_v<T, TapPointCommand>) {
          tap(command.at);
        } else if constexpr (std::is_same_v<T, SwipeCommand>) {
          if (!inputIgnored() && stage.inputMode() == rt::InputMode::Gesture) {
            stage.dispatchSwipe(command.offsetX, 0);
          }
        } else if constexpr (std::is_same_v<T, DragCommand>) {
          drag(command.from, command.to, command.milliseconds);
        } else if constexpr (std::is_same_v<T, KeyCommand>) {
          if (command.key == session::Key::F11 && !session_.options().locked) {
            fullscreen_ = !fullscreen_;
          }
          if (!inputIgnored()) session_.pressKey(command.key, sessionMs());
        } else if constexpr (std::is_same_v<T, FingerCommand>) {
          finger(command);
        } else if constexpr (std::is_same_v<T, StateCommand>) {
          out << stateJson() << "\n";
        } else if constexpr (std::is_same_v<T, ShotCommand>) {
          if (!writeShot(command.file)) {
            throw ScriptError(line.number, "cannot write " + quotedWord(command.file));
          }
        } else if constexpr (std::is_same_v<T, StoryboardCommand>) {
          if (!writeStoryboard(command.file)) {
            throw ScriptError(line.number, "cannot write " + quotedWord(command.file));
          }
        }
      },
      line.command);
  // A kiosk's answered exit starts the guide again once the tap that asked for it is over.
  session_.restartIfDue(sessionMs());
  session_.noteInputHandled();
}

void Replayer::tap(rt::Point at) {
  if (inputIgnored()) return;
  auto& input = session_.stage().input();
  input.pointerDown(kFinger, at, clockMs_);
  clockMs_ += kTapMs;
  input.pointerUp(kFinger, at, clockMs_);
}

void Replayer::drag(rt::Point from, rt::Point to, int milliseconds) {
  if (inputIgnored()) return;
  auto& input = session_.stage().input();
  const std::uint32_t start = clockMs_;
  input.pointerDown(kFinger, from, start);
  // At least one step, so that a very short drag does not divide by zero. 150 ms gives 9 steps:
  // the loop sends 8 moves, the first at 16 ms, and the release at `to` is the ninth. Below 32 ms
  // there are no moves at all.
  const int steps = std::max(1, milliseconds / static_cast<int>(kMoveStepMs));
  for (int i = 1; i < steps; ++i) {
    const double t = double(i) / steps;
    input.pointerMove(kFinger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                      start + static_cast<std::uint32_t>(milliseconds * t));
  }
  // Set from the full duration, so the time cut off in the steps' division is not lost.
  clockMs_ = start + static_cast<std::uint32_t>(milliseconds);
  input.pointerUp(kFinger, to, clockMs_);
  // A drag stands for a whole gesture: the screen's slide ends with it, its swipe delivered.
  input.follow().finish();
}

void Replayer::finger(const FingerCommand& command) {
  if (inputIgnored()) return;
  auto& input = session_.stage().input();
  const int pointer = command.finger + 1;
  switch (command.kind) {
    case FingerCommand::Kind::Press:
      if (!input.pressed(pointer)) fingersAt_[command.finger] = command.at;
      input.pointerDown(pointer, command.at, clockMs_);
      break;
    case FingerCommand::Kind::Move: {
      const auto known = fingersAt_.find(command.finger);
      const rt::Point from = known != fingersAt_.end() ? known->second : command.at;
      const std::uint32_t start = clockMs_;
      const int steps = std::max(1, command.milliseconds / static_cast<int>(kMoveStepMs));
      for (int i = 1; i <= steps; ++i) {
        const double t = double(i) / steps;
        const rt::Point at{from.x + (command.at.x - from.x) * t,
                           from.y + (command.at.y - from.y) * t};
        input.pointerMove(pointer, at,
                          start + static_cast<std::uint32_t>(command.milliseconds * t));
      }
      clockMs_ = start + static_cast<std::uint32_t>(command.milliseconds);
      if (known != fingersAt_.end()) known->second = command.at;
      break;
    }
    case FingerCommand::Kind::Release:
      fingersAt_.erase(command.finger);
      input.pointerUp(pointer, command.at, clockMs_);
      break;
  }
}

std::string Replayer::stateJson() {
  const session::Listening& listening = session_.listening();
  std::optional<NarrationState> narration;
  if (listening.spoke()) {
    const auto& player = listening.player();
    narration = NarrationState{player.item(), player.playing(), player.milliseconds()};
  }
  return replay::stateJson(
      session_.stage(), system_,
      {session_.restarts(), fullscreen_, listening.on(), narration, session_.blanked()});
}

}  // namespace replay
