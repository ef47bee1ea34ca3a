// Fingers, drags, swipes, keys and ticks in any order, at any point a script may name: after every
// one of them the state is one strict JSON text. The input is read as a sequence of events of 10
// bytes: a kind, a finger, and two 32-bit numbers spread over the coordinates a script accepts.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "fixtures/StrictJson.h"
#include "replay/Replayer.h"

namespace {

constexpr std::size_t kEventBytes = 10;
constexpr std::size_t kMaxEvents = 200;

double coordinate(const std::uint8_t* bytes) {
  std::int32_t raw;
  std::memcpy(&raw, bytes, sizeof raw);
  return double(raw) / 2147483648.0 * replay::kMaxCoordinate;
}

replay::Command eventAt(const std::uint8_t* event) {
  const rt::Point at{coordinate(event + 2), coordinate(event + 6)};
  const int finger = event[1] % 4;
  switch (event[0] % 7) {
    case 0:
      return replay::FingerCommand{replay::FingerCommand::Kind::Press, finger, at};
    case 1:
      return replay::FingerCommand{replay::FingerCommand::Kind::Move, finger, at};
    case 2:
      return replay::FingerCommand{replay::FingerCommand::Kind::Release, finger, at};
    case 3:
      return replay::TickCommand{1 + event[1] % 12};
    case 4:
      return replay::DragCommand{{640, 400}, at, 16 * (1 + event[1] % 20)};
    case 5:
      return replay::SwipeCommand{static_cast<int>(at.x)};
    default:
      return replay::TapPointCommand{at};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  replay::Replayer replayer;
  std::ostringstream out;
  for (std::size_t i = 0; i + kEventBytes <= size && i / kEventBytes < kMaxEvents;
       i += kEventBytes) {
    replayer.run({static_cast<int>(i / kEventBytes) + 1, eventAt(data + i)}, out);
    if (!testing_support::StrictJson::problem(replayer.stateJson()).empty()) __builtin_trap();
  }
  return 0;
}
