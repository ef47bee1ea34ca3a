#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace window::wayland {

// The keymap a Wayland compositor hands its clients, read with libxkbcommon: which symbol each
// key's code stands for. A compositor sends the keycodes of its own keymap, which need not be
// the kernel's (a virtual keyboard makes up codes of its own), so a key is known only through
// the keymap. libxkbcommon is loaded with the first keymap, not with the program: a touch-only
// kiosk never has one.
class KeyboardMap {
 public:
  // Null where the text is no keymap, or libxkbcommon cannot be loaded.
  static std::unique_ptr<KeyboardMap> read(std::string_view text);
  ~KeyboardMap();
  KeyboardMap(const KeyboardMap&) = delete;
  KeyboardMap& operator=(const KeyboardMap&) = delete;

  // The symbol the key of kernel code `code` gives without a modifier in the first layout;
  // 0 (no symbol) where it gives none.
  std::uint32_t symbol(unsigned code) const;
  // The bit of Shift in the modifier masks the compositor sends; 0 where the keymap has none.
  std::uint32_t shiftMask() const { return shiftMask_; }

 private:
  KeyboardMap() = default;

  struct xkb_context* context_ = nullptr;
  struct xkb_keymap* keymap_ = nullptr;
  std::uint32_t shiftMask_ = 0;
};

}  // namespace window::wayland
