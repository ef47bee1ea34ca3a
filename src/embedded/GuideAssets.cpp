#include "embedded/GuideAssets.h"

namespace guide {

const rt::assets::Table& pictures() {
  static const rt::assets::Table table = embeddedAssets().folder("layout/pictures/");
  return table;
}

}  // namespace guide
