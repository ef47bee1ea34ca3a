#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/markup/Document.h"

namespace rt::text {

// Collects the layouts of a program's text blocks, made with Pango while building, as a pack
// that the program hands to useLayoutsMadeAtBuild (runtime/text/engine/LayoutPack.h).
class LayoutPackWriter {
 public:
  // `fonts`: the fingerprints of the fonts registered while the layouts are made
  // (FontList::fingerprints); the pack is used only while the font list holds exactly these.
  explicit LayoutPackWriter(std::vector<std::string> fonts);

  // Lays the block out with Pango and keeps the result; a block added again is kept once.
  void add(const markup::Document& document, double boxWidth, double boxHeight);
  std::size_t size() const { return keys_.size(); }

  std::string bytes() const;

 private:
  std::vector<std::string> fonts_;
  std::vector<std::string> keys_;
  std::vector<std::string> entries_;
};

}  // namespace rt::text
