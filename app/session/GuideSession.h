#pragma once

#include <memory>
#include <optional>

#include "guide/Guide.h"
#include "session/GuideKeys.h"
#include "session/Listening.h"
#include "session/SessionOptions.h"

namespace session {

// One run of the program around a guide: it owns the guide, hands keys to it and, as its
// options say, keeps the about link from opening anything and starts a fresh guide at its
// cover when the visitor has left (the exit confirmation in a kiosk, or time without input).
// A fresh guide is built exactly as at start, so nothing of the last visitor's path is left.
// Times are milliseconds on any clock the caller keeps; the window uses real time, the replay
// tool its ticks.
class GuideSession {
 public:
  GuideSession(rt::System& system, const SessionOptions& options,
               const rt::Layout& layout = guide::builtLayout());
  GuideSession(const GuideSession&) = delete;
  GuideSession& operator=(const GuideSession&) = delete;

  guide::Guide& guide() { return *guide_; }
  rt::Stage& stage() { return guide_->stage(); }
  const SessionOptions& options() const { return options_; }
  const rt::Layout& layout() const { return layout_; }

  // A touch, click, mouse move or key at `nowMs`: someone is there.
  void noteInput(double nowMs);
  // Hands a key to the guide as input at `nowMs`.
  void pressKey(Key key, double nowMs);
  // A tick has run at `nowMs`, after which every clip holds or not; while an entrance plays, the
  // visitor watching it is not idle.
  void noteTick(double nowMs, bool everyClipHolds);

  // Input has been handled: listen mode sees whether the screen changed.
  void noteInputHandled();
  // The tick just run has ended: listen mode reads a screen come to rest; returns the tick's
  // samples of narration.
  std::span<const std::int16_t> tickSound();
  Listening& listening() { return listening_; }
  const Listening& listening() const { return listening_; }

  // When the idle reset will fall due if nothing happens before, or nothing.
  std::optional<double> idleResetAt() const;
  // Starts a fresh guide if the visitor has gone (an answered exit in a kiosk, or the idle time
  // has passed by `nowMs`); true when it did. Call it between events, never from a handler.
  bool restartIfDue(double nowMs);
  // How many times a fresh guide has started.
  int restarts() const { return restarts_; }

  // When the screen will go black if nothing happens before, or nothing.
  std::optional<double> blankAt() const;
  // Shows black from now on where the blank time has passed by `nowMs`, and starts a fresh guide
  // behind it if a visitor had used this one; true when it went black now.
  bool blankIfDue(double nowMs);
  // The screen is black: nothing plays, nothing is drawn, the display may sleep.
  bool blanked() const { return blanked_; }
  // Where input stands in a gesture: a finger or button goes down, moves or lifts.
  enum class Gesture { Begins, Moves, Ends };
  // Input at `nowMs` while the screen is black wakes the guide and goes no further, and so does
  // the rest of the touch, click or key press that woke it: true when the input is absorbed.
  bool absorbsInput(double nowMs, Gesture gesture);

 private:
  // What the guide asks of the system, filtered by the options.
  class Gate : public rt::System {
   public:
    Gate(rt::System& system, const SessionOptions& options) : system_(system), options_(options) {}
    void exitApplication(int status) override;
    void openUrl(std::string_view url, std::string_view window) override;
    bool restartAsked() const { return restartAsked_; }
    void clear() { restartAsked_ = false; }

   private:
    rt::System& system_;
    const SessionOptions& options_;
    bool restartAsked_ = false;
  };

  // Starts a fresh guide, after the exit answer in a kiosk or after idle time.
  void restart(double nowMs, bool afterExit);
  // Says in the journal which screen and section the guide shows after a tick, when they change.
  void noteScreen();
  void attachListening();

  SessionOptions options_;
  const rt::Layout& layout_;
  Gate gate_;
  std::unique_ptr<guide::Guide> guide_;
  Listening listening_;
  // Whether anyone has touched this guide since it started, and when last.
  bool visited_ = false;
  double lastActiveMs_ = 0;
  int restarts_ = 0;
  bool blanked_ = false;
  // The gesture that woke the guide has not ended yet.
  bool waking_ = false;
  int screenShown_ = 0;
  const rt::Section* sectionShown_ = nullptr;
};

}  // namespace session
