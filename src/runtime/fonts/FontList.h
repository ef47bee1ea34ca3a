#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/Assets.h"
#include "runtime/fonts/EmbeddedFontClass.h"

typedef struct _FcConfig FcConfig;
typedef struct _PangoFontMap PangoFontMap;

namespace rt::fonts {

// The platform's font list: the only fonts the process can draw with. It owns a private
// fontconfig configuration that holds the registered embedded fonts and nothing else (no system
// font directory, no configuration file), made the process's current configuration so that no
// part of the program can reach a system font. A character that no registered font covers is
// drawn as a missing glyph.
class FontList {
 public:
  static FontList& shared();

  FontList(const FontList&) = delete;
  FontList& operator=(const FontList&) = delete;

  // Adds the font's TrueType data, the asset `font.assetPath` of `assets`, under the class's
  // family name (the file's own family name is replaced). Registering a class again does nothing.
  // Throws std::runtime_error when the asset is missing or is no font.
  void registerFont(const EmbeddedFontClass& font, const assets::Table& assets);
  bool isRegistered(std::string_view className) const;
  // Whether a registered font draws the family `family`.
  bool hasFamily(std::string_view family) const;
  // What tells the registered fonts apart, one line each in the order registered: the family,
  // the asset and its size. Layouts made with one set of fonts hold for the same set.
  std::vector<std::string> fingerprints() const;

  // Font map for Pango layouts; it sees every font registered so far, also those registered after
  // a layout was made. Owned by the list for the whole process.
  PangoFontMap* fontMap() const { return fontMap_; }
  FcConfig* config() const { return config_; }

  // Told the class name of every registration asked for that ends registered, whether it was
  // registered before or not: what tests of a font installer watch, since the list itself stays
  // as it is for the whole process. Empty by default.
  void watchRegistrations(std::function<void(std::string_view className)> watcher) {
    watcher_ = std::move(watcher);
  }

 private:
  struct Registration {
    std::string className;
    std::string family;
    std::string fingerprint;
    int memoryFile;
  };

  FontList();
  ~FontList() = delete;  // lives until the process ends; fonts in use must never go away

  FcConfig* config_ = nullptr;
  PangoFontMap* fontMap_ = nullptr;
  std::vector<Registration> registrations_;
  std::function<void(std::string_view)> watcher_;
};

}  // namespace rt::fonts
