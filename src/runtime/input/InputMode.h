#pragma once

namespace rt {

// Plain touch delivers taps as clicks only; gesture recognition also turns drags into swipes.
enum class InputMode { Touch, Gesture };

}  // namespace rt
