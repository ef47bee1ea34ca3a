#include "runtime/fonts/FontList.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "runtime/assets/ProgramPages.h"

namespace rt::fonts {
namespace {

// Pango 1.50 hands each font to HarfBuzz by file name, so an embedded font needs a name that
// opens it. An anonymous memory file provides one without anything touching the file system.
int memoryFileWith(std::string_view name, std::span<const std::byte> bytes) {
  const int fd = memfd_create(std::string(name).c_str(), MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot create a memory file for font " + std::string(name));
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) {
      close(fd);
      throw std::runtime_error("cannot fill the memory file for font " + std::string(name));
    }
    written += static_cast<std::size_t>(n);
  }
  return fd;
}

std::string pathOf(int memoryFile) { return "/proc/self/fd/" + std::to_string(memoryFile); }

// Gives every face that fontconfig read from `path` the family name that markup uses.
void renameFamily(FcConfig* config, const std::string& path, std::string_view family) {
  FcFontSet* fonts = FcConfigGetFonts(config, FcSetApplication);
  const std::string familyName(family);
  for (int i = 0; fonts != nullptr && i < fonts->nfont; ++i) {
    FcPattern* pattern = fonts->fonts[i];
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch) continue;
    if (path != reinterpret_cast<const char*>(file)) continue;
    FcPatternDel(pattern, FC_FAMILY);
    FcPatternDel(pattern, FC_FAMILYLANG);
    FcPatternDel(pattern, FC_FULLNAME);
    FcPatternDel(pattern, FC_FULLNAMELANG);
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.c_str()));
    FcPatternAddString(pattern, FC_FAMILYLANG, reinterpret_cast<const FcChar8*>("en"));
  }
}

}  // namespace

FontList& FontList::shared() {
  static FontList* list = new FontList;
  return *list;
}

FontList::FontList() {
  // An empty configuration reads no file: no font directories, no rules, no cache.
  config_ = FcConfigCreate();
  // Made current before anything initialises fontconfig, so its default initialisation (which
  // would scan the system's fonts) never happens in this process.
  FcConfigSetCurrent(config_);
  fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
}

void FontList::registerFont(const EmbeddedFontClass& font, const assets::Table& assets) {
  if (isRegistered(font.className)) {
    if (watcher_) watcher_(font.className);
    return;
  }
  const std::span<const std::byte> bytes = assets.find(font.assetPath);
  if (bytes.empty()) {
    throw std::runtime_error("font asset " + std::string(font.assetPath) + " of " +
                             std::string(font.className) + " is not in the build");
  }
  const int memoryFile = memoryFileWith(font.assetPath, bytes);
  // The memory file holds the font from now on.
  assets::releaseProgramPages(bytes);
  const std::string path = pathOf(memoryFile);
  if (!FcConfigAppFontAddFile(config_, reinterpret_cast<const FcChar8*>(path.c_str()))) {
    close(memoryFile);
    throw std::runtime_error("font asset " + std::string(font.assetPath) + " is not a font");
  }
  renameFamily(config_, path, font.family);
  registrations_.push_back({std::string(font.className), std::string(font.family),
                            std::string(font.family) + ", " + std::string(font.assetPath) + ", " +
                                std::to_string(bytes.size()) + " bytes",
                            memoryFile});
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
  if (watcher_) watcher_(font.className);
}

bool FontList::isRegistered(std::string_view className) const {
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.className == className; });
}

bool FontList::hasFamily(std::string_view family) const {
  return std::any_of(registrations_.begin(), registrations_.end(),
                     [&](const Registration& r) { return r.family == family; });
}

std::vector<std::string> FontList::fingerprints() const {
  std::vector<std::string> lines;
  for (const Registration& r : registrations_) lines.push_back(r.fingerprint);
  return lines;
}

}  // namespace rt::fonts
