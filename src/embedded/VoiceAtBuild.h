#pragma once

#include <cstddef>
#include <span>

#include "runtime/assets/Assets.h"

namespace guide {

// What the build speaks for the programs ahead of time; the build generates it.
const rt::assets::Table& voiceAtBuild();

// Every narration of the guide, spoken and encoded, as a rt::audio::VoicePack.
inline std::span<const std::byte> narrationVoices() {
  return voiceAtBuild().find("narration.pack");
}

}  // namespace guide
