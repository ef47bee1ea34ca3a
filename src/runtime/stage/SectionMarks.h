#pragma once

#include <optional>
#include <string>
#include <utility>

#include "runtime/model/Layout.h"
#include "runtime/text/TextService.h"

namespace rt {

// Where the reader stands: on every screen of a section of the layout, the screen's place among
// the section's screens and, as the layout's section mark writes it, a small label with the
// section's title, on a plate in the label slot of the control band (ControlBand). Drawn over the
// screen by the runtime; it is no object of the display list, so it never takes a tap, and screens
// outside the sections (the cover, the main screen, the about screen, the return screens) have
// none.
class SectionMarks {
 public:
  struct Mark {
    const Section* section = nullptr;
    int place = 1;  // from 1, the section's first screen
    int count = 1;
    // The label as a text block whose box is in stage units, or null when the layout gives the
    // mark no text or its font is not registered yet. Valid until the mark of another frame is
    // asked for.
    const text::BlockRegistration* label = nullptr;
    // The label's words as the layout writes them, also while its font is missing.
    std::string words;
  };

  // The label's line box, against the plate of the control band's label slot.
  static constexpr double kLineHeight = 46, kLineAbovePlate = 2;

  explicit SectionMarks(const Layout& layout) : layout_(layout) {}

  std::optional<Mark> at(int frame) const;

 private:
  std::string wordsOf(const Section& section, int place, int count) const;
  text::BlockRegistration makeLabel(const std::string& words) const;

  const Layout& layout_;
  // The label of the frame last asked for. A label's parsed markup holds tens of kilobytes, and
  // making one again when the screen changes takes a small fraction of drawing the screen.
  mutable std::optional<std::pair<int, text::BlockRegistration>> label_;
};

}  // namespace rt
