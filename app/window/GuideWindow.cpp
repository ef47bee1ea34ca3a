#include "window/GuideWindow.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <SDL.h>

#include "runtime/render/Scene.h"

namespace window {
namespace {

// A little less than the usable area, so that the window's frame fits on the display too.
constexpr double kShareOfDisplay = 0.95;
// Densities outside this range are a display that does not know its size.
constexpr float kMinPlausibleDpi = 40, kMaxPlausibleDpi = 1000;
// After a stall of more than this many frames, ticking restarts from now instead of catching
// up in a burst.
constexpr double kMaxLagFrames = 4;

// The largest window of the stage's proportions that fits the display's usable area.
SDL_Point windowSizeFor(const rt::Layout& layout) {
  SDL_Rect usable{0, 0, static_cast<int>(layout.width), static_cast<int>(layout.height)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {usable.w, usable.h};
  const double scale = std::min(usable.w * kShareOfDisplay / layout.width,
                                usable.h * kShareOfDisplay / layout.height);
  return {std::max(1, static_cast<int>(layout.width * scale)),
          std::max(1, static_cast<int>(layout.height * scale))};
}

double nowMs() {
  return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
}

[[noreturn]] void fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

}  // namespace

GuideWindow::GuideWindow() {
  // Touches and mouse are read apart; SDL must not dress one up as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Frames are composed in memory and copied pixel for pixel: a graphics driver adds nothing but
  // start-up time, threads and memory, so SDL's software renderer onto the window system's own
  // framebuffer comes first. Where the window system has none, the defaults are the fallback.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("cannot start the video system");
  const rt::Layout& layout = guide::builtLayout();
  const SDL_Point size = windowSizeFor(layout);
  window_ = SDL_CreateWindow("راهنمای زائر", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) fail("cannot open a window");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (!renderer_) fail("cannot draw in the window");
  presenter_ = std::make_unique<FramePresenter>(renderer_);
  guide_ = std::make_unique<guide::Guide>(system_, layout);
  input_ = std::make_unique<WindowInput>(guide_->stage().input());
  updateGeometry();
}

GuideWindow::~GuideWindow() {
  input_.reset();
  guide_.reset();
  presenter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void GuideWindow::updateGeometry() {
  int pixelWidth = 0, pixelHeight = 0, pointWidth = 0, pointHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
  SDL_GetWindowSize(window_, &pointWidth, &pointHeight);
  const rt::Layout& layout = guide_->layout();
  letterbox_ = rt::render::Letterbox::fit(layout.width, layout.height, pixelWidth, pixelHeight);
  const double pixelsPerPoint = pointWidth > 0 ? double(pixelWidth) / pointWidth : 1.0;
  input_->setGeometry(letterbox_, pixelsPerPoint);
  float dpi = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDisplayDPI(std::max(display, 0), nullptr, &dpi, nullptr) == 0 &&
      dpi >= kMinPlausibleDpi && dpi <= kMaxPlausibleDpi) {
    // SDL gives the density of window points; without it the recogniser keeps its own guess.
    guide_->stage().input().recognizer().setDisplay(dpi, letterbox_.scale() / pixelsPerPoint);
  }
  shownSignature_.reset();
}

void GuideWindow::handle(const SDL_Event& event) {
  if (input_->handle(event)) return;
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          updateGeometry();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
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
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_->forgetTexture();
      shownSignature_.reset();
      break;
    default:
      break;
  }
}

void GuideWindow::redrawIfChanged() {
  const rt::Stage& stage = guide_->stage();
  const std::uint64_t signature = rt::render::sceneSignature(stage);
  if (shownSignature_ == signature) return;
  presenter_->present(frames_.render(stage, letterbox_.windowWidth(), letterbox_.windowHeight()));
  shownSignature_ = signature;
}

int GuideWindow::run() {
  rt::Stage& stage = guide_->stage();
  const double frameMs = 1000.0 / guide_->layout().framesPerSecond;
  double nextTick = nowMs() + frameMs;
  bool asleep = false;
  redrawIfChanged();
  while (!finished()) {
    SDL_Event event;
    bool arrived = false;
    if (asleep) {
      arrived = SDL_WaitEvent(&event) == 1;
    } else {
      const double wait = std::max(0.0, std::ceil(nextTick - nowMs()));
      arrived = SDL_WaitEventTimeout(&event, static_cast<int>(wait)) == 1;
    }
    if (arrived) {
      handle(event);
      while (!finished() && SDL_PollEvent(&event)) handle(event);
      if (asleep) {
        // Input may have set something going: tick again, from now.
        asleep = false;
        nextTick = nowMs();
      }
    }
    if (finished()) break;
    const double now = nowMs();
    if (!asleep && now >= nextTick) {
      const std::uint64_t before = rt::render::sceneSignature(stage);
      stage.tick();
      nextTick = now - nextTick > kMaxLagFrames * frameMs ? now + frameMs : nextTick + frameMs;
      asleep = rt::render::everyClipHolds(stage) && rt::render::sceneSignature(stage) == before;
    }
    redrawIfChanged();
  }
  return system_.exitStatus().value_or(0);
}

}  // namespace window
