#pragma once

#include <functional>
#include <memory>

#include "runtime/render/FrameRenderer.h"
#include "runtime/render/Letterbox.h"
#include "window/Presenter.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace window {

// Shows frames in the window: each frame is drawn straight into a streaming texture of its own
// size (or copied there, when it was drawn before the window was open), and copied onto the
// renderer's output, pixel for pixel or scaled into an area of it. No frame is kept apart from
// the texture.
class FramePresenter {
 public:
  // Draws a whole frame into the pixels it is given; false when it could not.
  using Draw = std::function<bool(const rt::render::FrameTarget& target)>;

  explicit FramePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}

  // Has `draw` draw a frame of width × height pixels (the renderer's output size) and shows it.
  // False when the frame could not be drawn or SDL could not take it, even on a fresh texture:
  // the window then keeps what it showed before.
  bool present(int width, int height, const Draw& draw);
  // As above, with the frame shown scaled into `area` of the output, black around it.
  bool presentScaled(int width, int height, const Draw& draw, const rt::render::PixelRect& area);
  // Shows a frame drawn before the window could take it, copied into the texture, at the
  // output's size or scaled into `area`.
  bool present(const rt::render::FrameImage& frame);
  bool presentScaled(const rt::render::FrameImage& frame, const rt::render::PixelRect& area);
  // The renderer lost its textures: the next frame makes a new one.
  void forgetTexture();

 private:
  struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const;
  };

  bool textureFits(int width, int height);
  bool show(int width, int height, const Draw& draw, const SDL_Rect* area);
  // Copies the texture onto `area` of the output, or onto all of it when none.
  bool copy(const SDL_Rect* area);

  SDL_Renderer* renderer_;
  std::unique_ptr<SDL_Texture, TextureDestroyer> texture_;
  int width_ = 0;
  int height_ = 0;
};

// Frames through an SDL renderer of SDL's own choosing, for a window system that offers a window no
// surface of its own (a graphics driver then draws the texture onto the window).
class RendererPresenter : public Presenter {
 public:
  // Null where SDL has no renderer for the window.
  static std::unique_ptr<RendererPresenter> open(SDL_Window* window);
  ~RendererPresenter() override;
  RendererPresenter(const RendererPresenter&) = delete;
  RendererPresenter& operator=(const RendererPresenter&) = delete;

  PixelSize size() override;
  bool present(const Draw& draw) override {
    return frames_.present(size().width, size().height, draw);
  }
  void forget() override { frames_.forgetTexture(); }

 private:
  explicit RendererPresenter(SDL_Renderer* renderer) : renderer_(renderer), frames_(renderer) {}

  SDL_Renderer* renderer_;
  FramePresenter frames_;
};

}  // namespace window
