#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "guide/Guide.h"
#include "guide/GuideAssets.h"
#include "runtime/render/FrameRenderer.h"
#include "window/FramePresenter.h"
#include "window/SdlSystem.h"
#include "window/WindowInput.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace window {

// The guide in a window of its own: the stage letterboxed at the window's pixel density, touch
// and mouse input, ticks at the layout's frame rate, and redraws only when the scene changed.
// While every clip holds and nothing changes, the loop sleeps until input arrives.
class GuideWindow {
 public:
  // Throws std::runtime_error when no window can be opened.
  GuideWindow();
  ~GuideWindow();
  GuideWindow(const GuideWindow&) = delete;
  GuideWindow& operator=(const GuideWindow&) = delete;

  // Runs until the guide ends the application or the window is closed; returns the exit status.
  int run();

 private:
  void updateGeometry();
  void handle(const SDL_Event& event);
  void redrawIfChanged();
  bool finished() const { return closed_ || system_.exitStatus().has_value(); }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SdlSystem system_;
  std::unique_ptr<guide::Guide> guide_;
  std::unique_ptr<FramePresenter> presenter_;
  std::unique_ptr<WindowInput> input_;
  rt::render::FrameRenderer frames_{guide::pictures()};
  rt::render::Letterbox letterbox_;
  std::optional<std::uint64_t> shownSignature_;
  bool closed_ = false;
};

}  // namespace window
