#pragma once

#include <functional>
#include <string_view>

#include "runtime/model/Layout.h"
#include "runtime/model/LayoutError.h"

namespace rt {

// Reads the layout source. The format is line based; `#` starts a comment.
//
//   stage WIDTH HEIGHT FPS
//   root CLASS
//   motion NAME                      key FRAME DX DY SCALE ALPHA ...  end
//   clip CLASS FRAMES                followed by items, then `end`
//   button CLASS                     `state up|over|down ASSET X Y W H`, `hit X Y W H`, `end`
//
// Items of a clip: `label NAME FRAME`, `picture FRAMES ASSET X Y W H [motion M] [solid]`,
// `place FRAMES NAME|- CLASS X Y [scale S] [motion M]`, `text BLOCK motion M`, where FRAMES is
// `N` or `N-M`. A solid picture takes the pointer. Every fault throws a LayoutError naming the file
// and line.
// A clip kind that the caller supplies instead of the source: its frame count and the motions (by
// name, declared in the source) that its text blocks enter with.
struct ExtraKind {
  std::string className;
  int frameCount = 1;
  std::map<std::string, std::string, std::less<>> textMotions;  // block name -> motion name
};

struct LayoutParseOptions {
  std::string fileName = "layout";  // names the source in messages
  // Whether a picture asset exists; unset accepts every name. A missing picture's message names
  // `pictureFolder` when it is set.
  std::function<bool(std::string_view)> pictureExists;
  std::string pictureFolder;
  std::vector<ExtraKind> extraKinds;
};

Layout parseLayout(std::string_view source, const LayoutParseOptions& options = {});

}  // namespace rt
