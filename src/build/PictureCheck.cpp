#include "build/PictureCheck.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>

namespace guide {
namespace {

int lineAt(std::string_view text, std::ptrdiff_t offset) {
  const auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

constexpr std::array<std::string_view, 8> kForbiddenElements = {
    "text", "tspan", "textPath", "font", "image", "script", "foreignObject", "style"};

}  // namespace

std::vector<std::string> checkPicture(std::string_view fileName, std::string_view svg) {
  std::vector<std::string> problems;
  auto say = [&](std::ptrdiff_t offset, const std::string& what) {
    problems.push_back(std::string(fileName) + ":" + std::to_string(lineAt(svg, offset)) + ": " +
                       what);
  };
  pugi::xml_document document;
  const auto parsed = document.load_buffer(svg.data(), svg.size(), pugi::parse_default);
  if (!parsed) {
    say(parsed.offset, std::string("the picture is not well-formed: ") + parsed.description());
    return problems;
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "svg") {
    say(root.offset_debug(), "the document element is not <svg>");
    return problems;
  }
  for (const char* size : {"width", "height", "viewBox"}) {
    if (!root.attribute(size)) say(root.offset_debug(), std::string("<svg> has no ") + size);
  }
  for (const pugi::xpath_node& found : document.select_nodes("//*")) {
    const pugi::xml_node node = found.node();
    const std::string_view name = node.name();
    if (std::find(kForbiddenElements.begin(), kForbiddenElements.end(), name) !=
        kForbiddenElements.end()) {
      say(node.offset_debug(),
          "<" + std::string(name) + "> is not allowed: draw lettering as paths");
    }
    if (name == "pattern") {
      say(node.offset_debug(),
          "<pattern> is not allowed: its tiles are resampled slowly at most window scales; "
          "draw the repeated shapes as paths");
    }
    for (pugi::xml_attribute attribute : node.attributes()) {
      const std::string_view key = attribute.name();
      const std::string_view value = attribute.value();
      if (key.starts_with("font") || (key == "style" && value.find("font") != value.npos)) {
        say(node.offset_debug(), "font settings are not allowed: draw lettering as paths");
      }
      if ((key == "href" || key == "xlink:href") && !value.starts_with("#")) {
        say(node.offset_debug(), "\"" + std::string(value) + "\" refers outside the picture");
      }
      if (value.find("url(") != value.npos && value.find("url(#") == value.npos) {
        say(node.offset_debug(), "\"" + std::string(value) + "\" refers outside the picture");
      }
    }
  }
  return problems;
}

}  // namespace guide
