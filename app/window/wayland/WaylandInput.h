#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include <SDL_events.h>

#include "window/Presenter.h"

namespace window::wayland {

class KeyboardMap;

// An SDL window event of `type`, as SDL's own windows say it.
SDL_Event windowEvent(Uint8 type, int data1 = 0, int data2 = 0);

// Turns what a Wayland seat says (pointer, touch, keys) into the SDL events the window's loop
// reads, as SDL's own windows would: mouse positions in window points (one pixel each, the guide
// sets no buffer scale), touch positions as fractions of the window, keys by the symbol the
// compositor's keymap gives them. It knows no compositor: the protocol's listeners call it.
class WaylandInput {
 public:
  using Push = std::function<void(const SDL_Event&)>;

  explicit WaylandInput(Push push);
  ~WaylandInput();

  // The window's size in pixels, which touch positions are fractions of.
  void setSize(PixelSize size) { size_ = size; }

  void pointerEntered(double x, double y) { pointerMoved(x, y); }
  void pointerLeft();
  void pointerMoved(double x, double y);
  void pointerButton(unsigned button, bool pressed);

  void touchDown(int id, double x, double y);
  void touchMoved(int id, double x, double y);
  void touchUp(int id);
  // The compositor took the touches over (a gesture of its own): each is forgotten.
  void touchCancelled();

  // The keymap's text, as the compositor shares it; keys are read by kernel code without one.
  void keymap(std::string_view text);
  void key(unsigned code, bool pressed);
  void modifiers(unsigned depressed) { depressed_ = depressed; }
  void focusLost();

 private:
  SDL_Keycode keycodeOf(unsigned code) const;
  void finger(Uint32 type, int id, double x, double y);

  Push push_;
  PixelSize size_;
  double pointerX_ = 0;
  double pointerY_ = 0;
  std::map<int, std::pair<double, double>> fingers_;
  std::unique_ptr<KeyboardMap> keymap_;
  unsigned depressed_ = 0;
};

}  // namespace window::wayland
