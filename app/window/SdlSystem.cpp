#include "window/SdlSystem.h"

#include <string>

#include <SDL.h>

namespace window {

void SdlSystem::exitApplication(int status) {
  if (!exitStatus_) exitStatus_ = status;
}

void SdlSystem::openUrl(std::string_view url, std::string_view) {
  // SDL opens every address in a window of the browser's own choosing, a new one where the
  // browser does so; it reports no failure the guide could act on.
  SDL_OpenURL(std::string(url).c_str());
}

}  // namespace window
