/*
 * Gives D-Bus a session bus address for the object's lifetime where the environment has none,
 * built from the runtime directory. A non-empty address already set is left alone.
 */
#include "window/NoSessionBusLaunch.h"

#include <unistd.h>

#include <cstdlib>

namespace window {
namespace {

constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";

bool passesUnescaped(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
         c == '_' || c == '/' || c == '.' || c == '\\' || c == '*';
}

std::string runtimeDirectory() {
  const char* given = std::getenv("XDG_RUNTIME_DIR");
  if (given && *given) return given;
  return "/run/user/" + std::to_string(getuid());
}

}  // namespace

// For /run/user/1000 this gives unix:path=/run/user/1000/bus; a space in the directory becomes
// %20.
std::string NoSessionBusLaunch::userBusAddress(std::string_view runtimeDirectory) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string address = "unix:path=";
  for (const char c : runtimeDirectory) {
    if (passesUnescaped(c)) {
      address += c;
    } else {
      // Unsigned, so that a byte above 0x7F can't give a negative index into kHex where char is
      // signed.
      const auto byte = static_cast<unsigned char>(c);
      address += '%';
      address += kHex[byte >> 4];
      address += kHex[byte & 0xF];
    }
  }
  return address + "/bus";
}

NoSessionBusLaunch::NoSessionBusLaunch() {
  const char* given = std::getenv(kVariable);
  if (given && *given) return;
  address_.emplace(kVariable, userBusAddress(runtimeDirectory()));
}

}  // namespace window
