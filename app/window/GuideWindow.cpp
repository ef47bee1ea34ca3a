#include "window/GuideWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <future>
#include <string>

#include <SDL.h>

#include "runtime/clip/Clip.h"
#include "runtime/render/HeapUse.h"
#include "runtime/render/Scene.h"
#include "runtime/stage/PointerInput.h"
#include "window/FramePresenter.h"
#include "window/NoComposeTable.h"
#include "window/NoSessionBusLaunch.h"
#include "window/ScaledFrame.h"
#include "window/SurfacePresenter.h"
#include "window/WindowIcon.h"
#include "window/WindowKeys.h"
#include "window/WindowSystem.h"
#include "window/wayland/ShmPresenter.h"

namespace window {
namespace {

// A little less than the usable area, so that the window's frame fits on the display too.
constexpr double kShareOfDisplay = 0.95;
// Densities outside this range are a display that does not know its size.
constexpr float kMinPlausibleDpi = 40, kMaxPlausibleDpi = 1000;
// After a stall of more than this many frames, ticking restarts from now instead of catching
// up in a burst.
constexpr double kMaxLagFrames = 4;
// The refresh assumed where the display does not give its own.
constexpr int kDefaultRefreshHz = 60;
// How much sooner than its refresh a sliding screen's frame may be begun: the loop waits in
// whole milliseconds.
constexpr double kFrameSlackMs = 1;

// Whether nothing on the X display keeps room of its own (no panel, no dock): a kiosk
// compositor's, which gives its one window the whole output, or a bare desktop.
bool wholeDisplayIsUsable(const SDL_Rect& usable) {
  SDL_Rect whole;
  return currentWindowSystem() == WindowSystem::X11 && SDL_GetDisplayBounds(0, &whole) == 0 &&
         whole.w == usable.w && whole.h == usable.h;
}

// The largest window of the stage's proportions that fits the display's usable area; where the
// whole display is usable, all of it, so that a compositor that gives the window the whole output
// has nothing to change and the first frame already has the size it keeps.
SDL_Point windowSizeFor(const rt::Layout& layout) {
  SDL_Rect usable{0, 0, static_cast<int>(layout.width), static_cast<int>(layout.height)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {usable.w, usable.h};
  if (wholeDisplayIsUsable(usable)) return {usable.w, usable.h};
  const double scale = std::min(usable.w * kShareOfDisplay / layout.width,
                                usable.h * kShareOfDisplay / layout.height);
  return {std::max(1, static_cast<int>(layout.width * scale)),
          std::max(1, static_cast<int>(layout.height * scale))};
}

std::optional<double> earliest(std::optional<double> a, std::optional<double> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

double nowMs() {
  return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// SDL falls back to drivers that draw into memory only; those count as a display only when
// asked for by name.
bool showsOnADisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return asked && std::strstr(asked, driver);
}

// Whether the guide shows in a Wayland window of its own rather than SDL's: where SDL is asked
// for Wayland, or the guide is and SDL is asked for nothing. SDL's Wayland windows always load a
// graphics driver (software OpenGL where there is no GPU) that the guide's frames do not need.
bool wantsOwnWaylandWindow(const session::SessionOptions& options) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (asked && *asked) return std::strncmp(asked, "wayland", 7) == 0;
  return options.nativeWayland;
}

}  // namespace

GuideWindow::GuideWindow(const session::SessionOptions& options) {
  // Touches and mouse are read apart; SDL must not dress one up as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Frames are composed in memory and copied pixel for pixel: a graphics driver adds nothing but
  // start-up time, threads and memory, so the window system's own framebuffer comes first (and
  // where a renderer is needed after all, SDL's software one onto it). Where the window system
  // has none, the defaults are the fallback.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // On Wayland, libdecor without a decoration plug-in (a kiosk has none) never lets the window
  // be configured, and the window stays unseen. Compositors draw decorations themselves where
  // they offer to; the environment can still turn libdecor on.
  SDL_SetHint(SDL_HINT_VIDEO_WAYLAND_ALLOW_LIBDECOR, "0");
  // A close request of the window manager arrives as a window event of its own, never as the
  // quit event that SDL makes of SIGINT and SIGTERM, so that a kiosk can refuse the one and obey
  // the other.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  // SDL tries X11 first, which a Wayland session answers through Xwayland; the environment's
  // SDL_VIDEODRIVER still decides where it is set.
  if (options.nativeWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  // The environment is set for SDL's start before the guide is built beside it, and put back
  // once both are done: it never changes while the two threads run.
  const NoComposeTable noComposeTable;
  const NoSessionBusLaunch noBusLaunch;
  // The guide is built, and its first frame composed and scaled to the window's size, while SDL
  // opens the window.
  std::promise<SDL_Point> sizePromise;
  auto building =
      std::async(std::launch::async, [this, &options, size = sizePromise.get_future()]() mutable {
        return build(options, std::move(size));
      });
  // Declared after the thread: on the way out of a failure it goes first, and the thread, still
  // waiting for the window's size, gives up.
  std::promise<SDL_Point> windowSize = std::move(sizePromise);
  if (!openOnWayland(options, windowSize)) openSdlWindow(options, windowSize);
  sound_ = std::make_unique<SoundOut>(!options.noAudio, rt::audio::NarrationPlayer::kSampleRate);
  Built built = building.get();
  session_ = std::move(built.session);
  firstFrame_ = std::move(built.firstFrame);
  frameMs_ = 1000.0 / guide::builtLayout().framesPerSecond;
  attachInput();
}

bool GuideWindow::openOnWayland(const session::SessionOptions& options,
                                std::promise<SDL_Point>& windowSize) {
  if (!wantsOwnWaylandWindow(options)) return false;
  auto native = wayland::WaylandWindow::connect();
  if (!native) return false;
  // SDL only carries the events: the window's own input is pushed onto its queue.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return false;
  video_.emplace();
  const PixelSize output = native->outputSize();
  PixelSize size = output;
  if (!options.fullscreen) {
    const rt::Layout& layout = guide::builtLayout();
    const double scale = std::min(output.width * kShareOfDisplay / layout.width,
                                  output.height * kShareOfDisplay / layout.height);
    size = {std::max(1, static_cast<int>(layout.width * scale)),
            std::max(1, static_cast<int>(layout.height * scale))};
  }
  windowSize.set_value({size.width, size.height});
  if (!native->show("راهنمای زائر", size, options.fullscreen)) throw NoDisplay();
  native->hidePointer(options.hidePointer);
  wayland_ = std::move(native);
  presenter_ = wayland::ShmPresenter::open(wayland_->display(), wayland_->surface(),
                                           [window = wayland_.get()] { return window->size(); });
  if (!presenter_) throw std::runtime_error("cannot draw in the window: no shared memory");
  return true;
}

void GuideWindow::openSdlWindow(const session::SessionOptions& options,
                                std::promise<SDL_Point>& windowSize) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoDisplay();
  video_.emplace();
  if (!showsOnADisplay()) throw NoDisplay();
  const rt::Layout& layout = guide::builtLayout();
  SDL_Point size = windowSizeFor(layout);
  SDL_Rect display{0, 0, size.x, size.y};
  if (options.fullscreen) SDL_GetDisplayBounds(0, &display);
  windowSize.set_value({display.w, display.h});
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A Wayland window asks for full screen before its first frame, and that frame is drawn at the
  // output's size: the compositor shows it as it comes and has nothing to change.
  const bool fullscreenAtOnce = options.fullscreen && needsAFrameToBePlaced();
  if (fullscreenAtOnce) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    size = {display.w, display.h};
  }
  window_.reset(SDL_CreateWindow("راهنمای زائر", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.x, size.y, flags));
  if (!window_) fail("cannot open a window");
  showApplicationIcon(window_.get());
  if (options.hidePointer) SDL_ShowCursor(SDL_DISABLE);
  openPresenter();
  // Full screen once the window is placed, so that a compositor that paints only when asked has a
  // frame of the right size from the start either way.
  if (options.fullscreen && !fullscreenAtOnce) {
    SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    awaitWindowSystem(window_.get());
  }
}

bool GuideWindow::nextEvent(SDL_Event& event, int waitMs) {
  if (!wayland_) {
    return waitMs < 0 ? SDL_WaitEvent(&event) == 1 : SDL_WaitEventTimeout(&event, waitMs) == 1;
  }
  if (SDL_PollEvent(&event) == 1) return true;
  if (!wayland_->wait(waitMs)) {
    // The compositor has gone, and the window with it.
    closed_ = true;
    return false;
  }
  return SDL_PollEvent(&event) == 1;
}

GuideWindow::Built GuideWindow::build(const session::SessionOptions& options,
                                      std::future<SDL_Point> windowSize) {
  Built built;
  built.session = std::make_unique<session::GuideSession>(system_, options, guide::builtLayout());
  const rt::Stage& stage = built.session->stage();
  const SDL_Point design = designSize();
  FirstFrame& first = built.firstFrame;
  first.image = frames_.render(stage, design.x, design.y);
  first.signature = rt::render::sceneSignature(stage);
  const SDL_Point window = windowSize.get();
  if (window.x != design.x || window.y != design.y) {
    first.scaled = std::make_unique<ScaledFrame>(first.image, window.x, window.y);
  }
  return built;
}

SDL_Point GuideWindow::designSize() const {
  const rt::Layout& layout = guide::builtLayout();
  return {static_cast<int>(std::lround(layout.width)),
          static_cast<int>(std::lround(layout.height))};
}

GuideWindow::~GuideWindow() {
  input_.reset();
  session_.reset();
  presenter_.reset();
  sound_.reset();
  wayland_.reset();
}

void GuideWindow::openPresenter() {
  presenter_ = SurfacePresenter::open(window_.get());
  if (!presenter_) presenter_ = RendererPresenter::open(window_.get());
  if (!presenter_) {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    presenter_ = RendererPresenter::open(window_.get());
  }
  if (!presenter_) fail("cannot draw in the window");
  // A Wayland window drawn through a renderer shows nothing until the renderer's first frame: an
  // empty one has the compositor place it and give it its size before the guide's is drawn.
  if (needsAFrameToBePlaced()) showEmptyFrame();
}

GuideWindow::VideoOpen::~VideoOpen() { SDL_Quit(); }

void GuideWindow::WindowCloser::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }

bool GuideWindow::fullscreen() const {
  if (wayland_) return wayland_->fullscreen();
  return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool GuideWindow::pointerShown() const {
  if (wayland_) return !wayland_->pointerHidden();
  return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void GuideWindow::attachInput() {
  input_ = std::make_unique<WindowInput>(session_->stage().input());
  updateGeometry();
}

void GuideWindow::showEmptyFrame() {
  // An empty frame puts the window on screen. A compositor that gives it the whole output (a
  // kiosk's, a tiling one) answers that frame with the size, so that the guide's own first frame
  // already has the size it keeps.
  presenter_->present([](const rt::render::FrameTarget& target) {
    for (int y = 0; y < target.height; ++y) {
      std::memset(target.pixels + static_cast<std::ptrdiff_t>(y) * target.stride, 0,
                  static_cast<std::size_t>(target.width) * 4);
    }
    return true;
  });
  awaitWindowSystem(window_.get());
}

void GuideWindow::updateGeometry() {
  const PixelSize pixels = presenter_->size();
  const int pixelWidth = pixels.width, pixelHeight = pixels.height;
  int pointWidth = pixelWidth, pointHeight = pixelHeight;
  if (window_) SDL_GetWindowSize(window_.get(), &pointWidth, &pointHeight);
  const rt::Layout& layout = session_->layout();
  letterbox_ = rt::render::Letterbox::fit(layout.width, layout.height, pixelWidth, pixelHeight);
  const double pixelsPerPoint = pointWidth > 0 ? double(pixelWidth) / pointWidth : 1.0;
  input_->setGeometry(letterbox_, pixelsPerPoint);
  warmFor_.reset();
  shownSignature_.reset();
  if (wayland_) {
    refreshMs_ = 1000.0 / (wayland_->refreshHz() > 0 ? wayland_->refreshHz() : kDefaultRefreshHz);
    return;
  }
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_.get());
  SDL_DisplayMode mode;
  const int refreshHz =
      SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kDefaultRefreshHz;
  refreshMs_ = 1000.0 / refreshHz;
  if (SDL_GetDisplayDPI(std::max(display, 0), nullptr, &dpi, nullptr) == 0 &&
      dpi >= kMinPlausibleDpi && dpi <= kMaxPlausibleDpi) {
    // SDL gives the density of window points; without it the recogniser keeps its own guess.
    session_->stage().input().recognizer().setDisplay(dpi, letterbox_.scale() / pixelsPerPoint);
  }
}

void GuideWindow::showPointer(bool shown) {
  if (session_->options().hidePointer) return;
  if (wayland_) return wayland_->hidePointer(!shown);
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void GuideWindow::fitFrameOnTheDisplay() {
  // A window manager frames the window (a title bar, borders): a window of the whole usable area
  // would then reach past the display's edge and hide the bottom of the stage. Once the frame is
  // known, the window is made to fit inside the usable area with its frame, once only, so that a
  // window the reader moves or sizes afterwards stays as the reader left it.
  if (frameFitted_ || fullscreen()) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return;
  if (top + left + bottom + right <= 0) return;
  frameFitted_ = true;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &usable) !=
      0) {
    return;
  }
  int width = 0, height = 0, x = 0, y = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  SDL_GetWindowPosition(window_.get(), &x, &y);
  const int roomWidth = usable.w - left - right, roomHeight = usable.h - top - bottom;
  const bool inside = x - left >= usable.x && y - top >= usable.y &&
                      x + width + right <= usable.x + usable.w &&
                      y + height + bottom <= usable.y + usable.h;
  if (inside || roomWidth <= 0 || roomHeight <= 0) return;
  const int fitWidth = std::min(width, roomWidth), fitHeight = std::min(height, roomHeight);
  SDL_SetWindowSize(window_.get(), fitWidth, fitHeight);
  SDL_SetWindowPosition(window_.get(), usable.x + left + (roomWidth - fitWidth) / 2,
                        usable.y + top + (roomHeight - fitHeight) / 2);
}

void GuideWindow::toggleFullscreen() {
  if (wayland_) return wayland_->setFullscreen(!fullscreen());
  SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GuideWindow::handleKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return event.type == SDL_KEYUP;
  // A key held down means it once: a stuck key must not race through the screens.
  if (event.key.repeat) return true;
  const auto key = keyOf(event.key.keysym);
  if (!key) return true;
  if (*key == session::Key::F11) {
    session_->noteInput(nowMs());
    // A kiosk stays full screen.
    if (!session_->options().locked) toggleFullscreen();
  } else {
    session_->pressKey(*key, nowMs());
  }
  return true;
}

void GuideWindow::handle(const SDL_Event& event) {
  // A touch on the black screen only wakes the guide.
  if (const auto gesture = gestureOf(event); gesture && session_->absorbsInput(nowMs(), *gesture)) {
    return;
  }
  if (input_->handle(event)) {
    session_->noteInput(nowMs());
    // The pointer hides while fingers are used and shows again when the mouse moves.
    if (event.type == SDL_FINGERDOWN && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
      showPointer(false);
    } else if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID) {
      showPointer(true);
    }
    return;
  }
  if (handleKey(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      // Only a signal asks this: closing the window says so as a window event.
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          // The window manager's close button or Alt+F4; a kiosk has no way out but a signal.
          if (!session_->options().locked) closed_ = true;
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          fitFrameOnTheDisplay();
          updateGeometry();
          break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MOVED:
          fitFrameOnTheDisplay();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          fitFrameOnTheDisplay();
          shownSignature_.reset();
          break;
        case SDL_WINDOWEVENT_LEAVE:
          input_->mouseLeft();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_->cancel();
          break;
        default:
          break;
      }
      break;
    case SDL_AUDIODEVICEREMOVED:
      if (event.adevice.iscapture == 0) sound_->deviceRemoved(event.adevice.which);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_->forget();
      shownSignature_.reset();
      break;
    default:
      break;
  }
}

std::uint64_t GuideWindow::sceneSignature() {
  if (!sceneSignature_) sceneSignature_ = rt::render::sceneSignature(session_->stage());
  return *sceneSignature_;
}

void GuideWindow::redrawIfChanged() {
  // A change of the output's scale may resize the drawable area and say so only as a change of
  // display, or not at all: the frame always has the size of what it is drawn on.
  const PixelSize pixels = presenter_->size();
  if (pixels.width != letterbox_.windowWidth() || pixels.height != letterbox_.windowHeight()) {
    updateGeometry();
  }
  resting_.rest(session_->blanked(), *presenter_);
  if (session_->blanked()) {
    shownSignature_.reset();
    return;
  }
  const rt::Stage& stage = session_->stage();
  const std::uint64_t signature = sceneSignature();
  if (shownSignature_ == signature) return;
  notifier_.firstFramePresented();
  if (firstFrame_) {
    const FirstFrame first = std::move(*firstFrame_);
    firstFrame_.reset();
    const bool shown = showFirstFrame(first, signature);
    // Every later frame is drawn straight into the window's texture.
    frames_.releaseFrame();
    if (shown) return;
  }
  present(drawing(stage));
  shownSignature_ = signature;
}

bool GuideWindow::present(const Presenter::Draw& draw) {
  const bool sliding = session_->stage().input().follow().active();
  // A sliding screen's frames go at the display's pace: each once the window system wants the
  // next, and one a refresh.
  if (sliding) presenter_->awaitReady(nowMs() + refreshMs_);
  const double begun = nowMs();
  const bool shown = presenter_->present(draw);
  // Frames keep to the refresh's own beat while they are drawn in time, and start a new one from
  // a frame that came late or after a pause.
  nextFrameAt_ = begun - nextFrameAt_ < refreshMs_ ? nextFrameAt_ + refreshMs_ : begun + refreshMs_;
  return shown;
}

bool GuideWindow::showFirstFrame(const FirstFrame& first, std::uint64_t signature) {
  // Input that came before the first frame was shown changed what it shows.
  if (first.signature != signature) return false;
  const int width = letterbox_.windowWidth(), height = letterbox_.windowHeight();
  if (first.image.width == width && first.image.height == height) {
    present([&](const rt::render::FrameTarget& target) { return drawCopy(first.image, target); });
    shownSignature_ = signature;
    return true;
  }
  // The first frame's pictures come drawn at build time at the design size, while drawing them
  // at another scale takes several frames' time: scaled, they show the guide at once. Nothing is
  // taken as shown, and the next pass draws the frame again at the window's own scale.
  const rt::render::FrameImage scaled =
      first.scaled ? first.scaled->image() : rt::render::FrameImage{};
  if (scaled.width == width && scaled.height == height) {
    return present([&](const rt::render::FrameTarget& target) { return drawCopy(scaled, target); });
  }
  // The window has another size than it asked for: the frame is scaled on the way.
  return present(
      [&](const rt::render::FrameTarget& target) { return drawScaled(first.image, target); });
}

Presenter::Draw GuideWindow::drawing(const rt::Stage& stage) {
  return [this, &stage](const rt::render::FrameTarget& target) {
    return frames_.render(stage, target);
  };
}

void GuideWindow::settle() {
  // What the window system said while the guide was being built (the window's size above all)
  // counts before the first frame is drawn.
  SDL_Event event;
  if (wayland_) wayland_->wait(0);
  while (SDL_PollEvent(&event)) handle(event);
  updateGeometry();
  nextTick_ = nowMs() + frameMs_;
  settled_ = true;
  redrawIfChanged();
}

bool GuideWindow::step(int maxWaitMs) {
  if (!settled_) settle();
  if (finished()) return false;
  notifier_.loopTurn();
  std::optional<double> wakeAt = nextTick_;
  if (asleep_) wakeAt = earliest(session_->idleResetAt(), session_->blankAt());
  if (session_->blanked()) wakeAt.reset();
  int wait = -1;
  if (wakeAt) wait = static_cast<int>(std::clamp(std::ceil(*wakeAt - nowMs()), 0.0, 1e9));
  // A sliding screen is drawn at the display's pace, not only at ticks.
  if (session_->stage().input().follow().active()) {
    const int untilFrame = static_cast<int>(
        std::clamp(std::floor(nextFrameAt_ - nowMs()), 0.0, std::ceil(refreshMs_)));
    if (wait < 0 || wait > untilFrame) wait = untilFrame;
  }
  if (maxWaitMs >= 0 && (wait < 0 || wait > maxWaitMs)) wait = maxWaitMs;
  wait = notifier_.limitWait(wait);
  SDL_Event event;
  const bool arrived = nextEvent(event, wait);
  if (arrived) {
    sceneSignature_.reset();
    const bool wasSpeaking = session_->listening().player().playing();
    handle(event);
    while (!finished() && SDL_PollEvent(&event)) handle(event);
    session_->noteInputHandled();
    // A reading that input started (a screen whose text stands still from the start, or listen
    // mode turned on) begins once the screen it reads is shown: the frame is drawn first, then a
    // tick run at once gives the reading's first samples, and no drawing holds up the next.
    if (!wasSpeaking && session_->listening().player().playing()) {
      redrawIfChanged();
      asleep_ = false;
      nextTick_ = std::min(nextTick_, nowMs());
    }
    if (asleep_ && !session_->blanked()) {
      // Input may have set something going: tick again, from now.
      asleep_ = false;
      nextTick_ = nowMs();
    }
  }
  if (finished()) return false;
  const bool following = session_->stage().input().follow().active();
  session_->stage().input().advance(SDL_GetTicks());
  if (following) sceneSignature_.reset();
  if (finished()) return false;
  const double now = nowMs();
  if (session_->blankIfDue(now)) {
    sceneSignature_.reset();
    attachInput();
    asleep_ = true;
    rt::render::releaseFreeHeap();
  }
  if (!asleep_ && now >= nextTick_) {
    rt::Stage& stage = session_->stage();
    const std::uint64_t before = sceneSignature();
    stage.tick();
    const auto sound = session_->tickSound();
    const bool speaking = session_->listening().player().playing();
    sound_->play(sound, speaking);
    sceneSignature_.reset();
    const bool holds = rt::render::everyClipHolds(stage);
    session_->noteTick(now, holds);
    nextTick_ = now - nextTick_ > kMaxLagFrames * frameMs_ ? now + frameMs_ : nextTick_ + frameMs_;
    // A reading goes on while the screen holds: its samples come tick by tick.
    asleep_ = holds && sceneSignature() == before && !stage.input().follow().active() && !speaking;
    // Nothing moves until input comes: the heap's free pages go back to the system meanwhile.
    if (asleep_) rt::render::releaseFreeHeap();
  }
  if (session_->restartIfDue(nowMs())) {
    sceneSignature_.reset();
    attachInput();
    asleep_ = false;
    nextTick_ = nowMs() + frameMs_;
  }
  // While a screen slides, a frame waits for its refresh: input that comes sooner is drawn with it.
  const bool sliding = session_->stage().input().follow().active();
  if (!sliding || nowMs() >= nextFrameAt_ - kFrameSlackMs) redrawIfChanged();
  if (!sliding) warmNeighbours();
  return !finished();
}

void GuideWindow::warmNeighbours() {
  // As soon as a screen is shown, the screens a drag would pull in are drawn ahead (their
  // pictures on the renderer's thread, while the entrance plays and the reader reads), so that
  // no frame of the drag waits for a picture.
  rt::Stage& stage = session_->stage();
  if (!stage.root() || stage.root()->isPlaying()) return;
  const std::pair<const rt::Stage*, int> shown{&stage, stage.root()->currentFrame()};
  if (warmFor_ == shown) return;
  warmFor_ = shown;
  frames_.forgetWarmed();
  stage.input().follow().visitNeighbours([&](const rt::Stage& neighbour) {
    frames_.warm(neighbour, letterbox_.windowWidth(), letterbox_.windowHeight());
  });
}

int GuideWindow::run() {
  while (step(-1)) {
  }
  return system_.exitStatus().value_or(0);
}

}  // namespace window
