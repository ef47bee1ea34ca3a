#include "window/wayland/KeyboardMap.h"

#include <dlfcn.h>
#include <xkbcommon/xkbcommon.h>

#include <string>

namespace window::wayland {
namespace {

// Kernel key codes are xkb's minus 8.
constexpr unsigned kXkbCodeOffset = 8;

struct Xkbcommon {
  using ContextNew = xkb_context* (*)(xkb_context_flags);
  using ContextUnref = void (*)(xkb_context*);
  using KeymapNewFromString = xkb_keymap* (*)(xkb_context*, const char*, xkb_keymap_format,
                                              xkb_keymap_compile_flags);
  using KeymapUnref = void (*)(xkb_keymap*);
  using SymsByLevel = int (*)(xkb_keymap*, xkb_keycode_t, xkb_layout_index_t, xkb_level_index_t,
                              const xkb_keysym_t**);
  using ModIndex = xkb_mod_index_t (*)(xkb_keymap*, const char*);

  Xkbcommon() {
    // Kept for the life of the process, as keymaps come and go with keyboards.
    void* library = dlopen("libxkbcommon.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    auto find = [&](auto& function, const char* name) {
      function =
          reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
      return function != nullptr;
    };
    loaded = find(contextNew, "xkb_context_new") && find(contextUnref, "xkb_context_unref") &&
             find(keymapNewFromString, "xkb_keymap_new_from_string") &&
             find(keymapUnref, "xkb_keymap_unref") &&
             find(symsByLevel, "xkb_keymap_key_get_syms_by_level") &&
             find(modIndex, "xkb_keymap_mod_get_index");
  }

  bool loaded = false;
  ContextNew contextNew = nullptr;
  ContextUnref contextUnref = nullptr;
  KeymapNewFromString keymapNewFromString = nullptr;
  KeymapUnref keymapUnref = nullptr;
  SymsByLevel symsByLevel = nullptr;
  ModIndex modIndex = nullptr;
};

const Xkbcommon& xkbcommon() {
  static const Xkbcommon loaded;
  return loaded;
}

}  // namespace

std::unique_ptr<KeyboardMap> KeyboardMap::read(std::string_view text) {
  const Xkbcommon& xkb = xkbcommon();
  if (!xkb.loaded) return nullptr;
  std::unique_ptr<KeyboardMap> map(new KeyboardMap);
  // A compositor's keymap is whole: nothing is looked up in files or the environment.
  map->context_ = xkb.contextNew(
      xkb_context_flags(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
  if (!map->context_) return nullptr;
  // The text a compositor shares ends with a NUL that is not part of it.
  const std::string keymap(text.substr(0, text.find('\0')));
  map->keymap_ = xkb.keymapNewFromString(map->context_, keymap.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                         XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!map->keymap_) return nullptr;
  const xkb_mod_index_t shift = xkb.modIndex(map->keymap_, XKB_MOD_NAME_SHIFT);
  if (shift != XKB_MOD_INVALID && shift < 32) map->shiftMask_ = 1u << shift;
  return map;
}

KeyboardMap::~KeyboardMap() {
  const Xkbcommon& xkb = xkbcommon();
  if (keymap_) xkb.keymapUnref(keymap_);
  if (context_) xkb.contextUnref(context_);
}

std::uint32_t KeyboardMap::symbol(unsigned code) const {
  const xkb_keysym_t* symbols = nullptr;
  const int count = xkbcommon().symsByLevel(keymap_, code + kXkbCodeOffset, 0, 0, &symbols);
  return count > 0 ? symbols[0] : XKB_KEY_NoSymbol;
}

}  // namespace window::wayland
