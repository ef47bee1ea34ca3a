#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace guide {

// Problems of one SVG picture of the build, each as "FILE:LINE: what is wrong". A picture must be
// well-formed, carry its size, and draw everything itself: no text elements or font settings (they
// would use system fonts), no images, scripts or references outside the file, and no <pattern>
// fills (slow to draw at any scale that does not make a tile a whole number of pixels).
std::vector<std::string> checkPicture(std::string_view fileName, std::string_view svg);

}  // namespace guide
