#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "embedded/DrawnAtBuild.h"
#include "embedded/GuideAssets.h"
#include "runtime/render/FrameRenderer.h"
#include "service/ServiceNotifier.h"
#include "session/GuideSession.h"
#include "window/Presenter.h"
#include "window/RestingScreen.h"
#include "window/ScaledFrame.h"
#include "window/SdlSystem.h"
#include "window/SoundOut.h"
#include "window/WindowInput.h"
#include "window/wayland/WaylandWindow.h"

struct SDL_Window;
struct SDL_Point;
union SDL_Event;

namespace window {

// No window system to show a window on: SDL found none, or only one that draws nowhere.
class NoDisplay : public std::runtime_error {
 public:
  NoDisplay()
      : std::runtime_error(
            "no display: set DISPLAY or WAYLAND_DISPLAY, or start it under a compositor such as "
            "cage") {}
};

// The guide in a window of its own: the stage letterboxed at the window's pixel density, touch,
// mouse and keys, ticks at the layout's frame rate, and redraws only when the scene changed.
// While every clip holds and nothing changes, the loop sleeps until input arrives or the idle
// reset falls due.
class GuideWindow {
 public:
  // Throws NoDisplay without a window system, std::runtime_error when no window can be opened.
  explicit GuideWindow(const session::SessionOptions& options = {});
  ~GuideWindow();
  GuideWindow(const GuideWindow&) = delete;
  GuideWindow& operator=(const GuideWindow&) = delete;

  // Runs until the guide ends the application or the window is closed; returns the exit status.
  int run();

  // One turn of the loop: waits at most `maxWaitMs` for input or the next tick, handles what
  // came, ticks when due and redraws what changed. False once the program should end.
  bool step(int maxWaitMs);

  session::GuideSession& session() { return *session_; }
  bool fullscreen() const;
  bool pointerShown() const;
  // The SDL window, or null where the guide shows in a Wayland window of its own.
  SDL_Window* sdlWindow() const { return window_.get(); }
  // Where the stage lies in the window's drawable area now.
  const rt::render::Letterbox& letterbox() const { return letterbox_; }

 private:
  // Opens a Wayland window of the guide's own, where one is wanted and a compositor answers;
  // false where SDL is to open the window instead.
  bool openOnWayland(const session::SessionOptions& options, std::promise<SDL_Point>& windowSize);
  void openSdlWindow(const session::SessionOptions& options, std::promise<SDL_Point>& windowSize);
  // The next event, waiting at most `waitMs` for it (-1: until one comes).
  bool nextEvent(SDL_Event& event, int waitMs);
  void showEmptyFrame();
  // Picks how frames reach an SDL window: its own surface where SDL offers one, a renderer's
  // texture elsewhere.
  void openPresenter();
  void settle();
  void attachInput();
  void updateGeometry();
  void handle(const SDL_Event& event);
  bool handleKey(const SDL_Event& event);
  void showPointer(bool shown);
  void toggleFullscreen();
  void fitFrameOnTheDisplay();
  void redrawIfChanged();
  // The first frame, composed at the design size, the scene it shows, and the frame scaled to
  // the size the window asked for where that is another.
  struct FirstFrame {
    rt::render::FrameImage image;
    std::uint64_t signature = 0;
    std::unique_ptr<ScaledFrame> scaled;
  };
  struct Built {
    std::unique_ptr<session::GuideSession> session;
    FirstFrame firstFrame;
  };
  // Builds the guide and composes its first frame, scaled to `windowSize` once that is known;
  // runs while SDL opens the window.
  Built build(const session::SessionOptions& options, std::future<SDL_Point> windowSize);
  // Shows the first frame where it still shows the scene; false where it does not, or could not
  // be shown, and a frame is to be drawn at the window's size instead.
  bool showFirstFrame(const FirstFrame& first, std::uint64_t signature);
  SDL_Point designSize() const;
  // Draws `stage` into the frame the presenter shows.
  Presenter::Draw drawing(const rt::Stage& stage);
  bool present(const Presenter::Draw& draw);
  void warmNeighbours();
  std::uint64_t sceneSignature();
  bool finished() const { return closed_ || system_.exitStatus().has_value(); }

  // SDL's video stays open while the window lives; the handles below close before it, also when
  // the constructor gives up half-way.
  struct VideoOpen {
    VideoOpen() = default;
    VideoOpen(const VideoOpen&) = delete;
    VideoOpen& operator=(const VideoOpen&) = delete;
    ~VideoOpen();
  };
  struct WindowCloser {
    void operator()(SDL_Window* window) const;
  };

  std::optional<VideoOpen> video_;
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<wayland::WaylandWindow> wayland_;
  std::unique_ptr<SoundOut> sound_;
  SdlSystem system_;
  std::unique_ptr<session::GuideSession> session_;
  std::unique_ptr<Presenter> presenter_;
  RestingScreen resting_;
  service::ServiceNotifier notifier_;
  std::unique_ptr<WindowInput> input_;
  rt::render::FrameRenderer frames_{guide::pictures(), guide::firstFrameRasters()};
  rt::render::Letterbox letterbox_;
  std::optional<std::uint64_t> shownSignature_;
  // The signature of the scene as the stage stands now, while nothing has changed it since it
  // was worked out: a tick walks the display list for it once.
  std::optional<std::uint64_t> sceneSignature_;
  double frameMs_ = 0;
  // The display's refresh, and when the next frame of a sliding screen is due: a refresh after
  // the last one was begun.
  double refreshMs_ = 1000.0 / 60;
  double nextFrameAt_ = 0;
  double nextTick_ = 0;
  bool asleep_ = false;
  // The stage and screen whose neighbours are drawn ahead at the window's size.
  std::optional<std::pair<const rt::Stage*, int>> warmFor_;
  bool settled_ = false;
  // Whether the window manager's frame has been seen and the window fitted inside the display.
  bool frameFitted_ = false;
  // Until the first frame is shown.
  std::optional<FirstFrame> firstFrame_;
  bool closed_ = false;
};

}  // namespace window
