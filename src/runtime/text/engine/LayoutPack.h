#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/markup/Document.h"
#include "runtime/text/engine/TextLayout.h"

namespace rt::text {

// Layouts of the blocks a program compiles in, made while building: shaping and breaking the
// guide's texts costs more than drawing them, and depends on nothing but the markup, the box and
// the fonts, all of which the build holds. The build lays every block out with the same engine,
// writes the result as a pack (build/LayoutPackWriter.h), and the program hands the pack to layOut
// (LayoutEngine.h), which then returns the stored layout of a block it knows instead of asking
// Pango again.
//
// A stored layout is the layout that Pango made, glyph for glyph: the same glyphs in the same
// fonts at the same places, so it draws the same pixels.

// What a layout is stored under: the markup serialised without formatting, and the box.
std::string layoutKey(const markup::Document& document, double boxWidth, double boxHeight);

// Makes layOut return the pack's layouts, for every guide of the process: the pack in use is
// process-wide, like the font list it is made for. The pack keeps a copy of `pack`; handing the
// same bytes again keeps the pack in use. A pack that cannot be read is not used: every block is
// then laid out with Pango, as without a pack. Returns the number of layouts the pack holds.
std::size_t useLayoutsMadeAtBuild(std::span<const std::byte> pack);

// The stored layout of the block with `key` for `model` (the model read from the same markup),
// or none when no usable pack holds it.
std::optional<TextLayout> layoutMadeAtBuild(const std::string& key, const TextModel& model,
                                            double boxWidth, double boxHeight);

// Whether a pack is in use: the font list holds exactly the fonts it was made with.
bool layoutsMadeAtBuildInUse();

}  // namespace rt::text
