#pragma once

#include <cstdio>
#include <string>

#include "runtime/render/FrameRenderer.h"

namespace rt::render {

// A PNG file to be written. It is opened, and the format's signature written through to it, as
// soon as it is made, so that a file that cannot be written is known before any picture is drawn
// for it; every failure keeps the system's reason. Frames are opaque, so they are stored as 8-bit
// RGB. Shots are written often and read rarely: the encoder takes the fastest compression that
// still shrinks a screen well, about a fifth of the time of the library's default settings for a
// third more bytes.
class PngFile {
 public:
  explicit PngFile(const std::string& path);
  ~PngFile();
  PngFile(const PngFile&) = delete;
  PngFile& operator=(const PngFile&) = delete;

  // Why the file cannot be written, as the system said; empty while nothing has failed.
  const std::string& failure() const { return failure_; }

  // Writes `image` and closes the file; false, with failure() set, when either fails.
  bool write(const FrameImage& image);

  // Keeps the reason of a failed write; used by the encoder.
  void fail(const std::string& reason);
  std::FILE* stream() const { return file_; }

 private:
  std::FILE* file_ = nullptr;
  std::string failure_;
};

}  // namespace rt::render
