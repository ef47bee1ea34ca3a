// The two librsvg functions the guide draws its pictures with, loaded with librsvg on their first
// call instead of with the program. librsvg and the libraries only it needs (image decoders,
// XML, Unicode tables) take about a quarter of the program's start-up, while the first frame
// needs no vector picture drawn: its pictures were drawn at build time. A picture drawn later
// loads the library, normally on the picture cache's own thread.
#include <dlfcn.h>
#include <librsvg/rsvg.h>

namespace {

constexpr const char* kLibrary = "librsvg-2.so.2";

struct Librsvg {
  using NewFromData = RsvgHandle* (*)(const guint8*, gsize, GError**);
  using RenderDocument = gboolean (*)(RsvgHandle*, cairo_t*, const RsvgRectangle*, GError**);

  Librsvg() {
    // Kept for the life of the process: drawn pictures hold its code.
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    newFromData = reinterpret_cast<NewFromData>(dlsym(library, "rsvg_handle_new_from_data"));
    renderDocument =
        reinterpret_cast<RenderDocument>(dlsym(library, "rsvg_handle_render_document"));
  }

  NewFromData newFromData = nullptr;
  RenderDocument renderDocument = nullptr;
};

const Librsvg& librsvg() {
  static const Librsvg loaded;
  return loaded;
}

void setNotLoaded(GError** error) {
  g_set_error(error, G_FILE_ERROR, G_FILE_ERROR_NOENT, "%s cannot be loaded", kLibrary);
}

}  // namespace

extern "C" RsvgHandle* rsvg_handle_new_from_data(const guint8* data, gsize length, GError** error) {
  if (!librsvg().newFromData) {
    setNotLoaded(error);
    return nullptr;
  }
  return librsvg().newFromData(data, length, error);
}

extern "C" gboolean rsvg_handle_render_document(RsvgHandle* handle, cairo_t* cr,
                                                const RsvgRectangle* viewport, GError** error) {
  if (!librsvg().renderDocument) {
    setNotLoaded(error);
    return FALSE;
  }
  return librsvg().renderDocument(handle, cr, viewport, error);
}
