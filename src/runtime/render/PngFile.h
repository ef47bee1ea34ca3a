#pragma once

#include <string>

#include "runtime/render/FrameRenderer.h"

namespace rt::render {

// Writes a frame as an 8-bit RGB PNG file (frames are opaque, so no alpha channel is stored);
// false when the file cannot be written. Shots are written often and read rarely: the encoder
// takes the fastest compression that still shrinks a screen well, about a fifth of the time of
// the library's default settings for a third more bytes.
bool writePng(const FrameImage& image, const std::string& path);

}  // namespace rt::render
