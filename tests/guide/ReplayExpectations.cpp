#include "guide/ReplayExpectations.h"

#include <sstream>

#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/text/TextService.h"

namespace testing_support {
namespace {

std::string boolText(bool v) { return v ? "true" : "false"; }

std::string joined(const std::vector<std::string>& items) {
  if (items.empty()) return "none";
  std::string out;
  for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
  return out;
}

std::string actual(replay::Replayer& replayer, std::string_view key) {
  auto& stage = replayer.guide().stage();
  const auto& system = replayer.system();
  rt::Clip* root = stage.root();
  if (key == "frame") return std::to_string(root->currentFrame());
  if (key == "label") return std::string(root->currentLabel().value_or("null"));
  if (key == "playing") return boolText(root->isPlaying());
  if (key == "inputMode") return stage.inputMode() == rt::InputMode::Gesture ? "gesture" : "touch";
  if (key == "exited") return boolText(system.exitStatus.has_value());
  if (key == "exitStatus") return system.exitStatus ? std::to_string(*system.exitStatus) : "null";
  if (key == "opened") return joined(system.opened);
  if (key == "restarts") return std::to_string(replayer.session().restarts());
  if (key == "fullscreen") return boolText(replayer.fullscreen());
  if (key == "blanked") return boolText(replayer.session().blanked());
  if (key == "drag") {
    // As the state line writes it.
    const std::string state = replayer.stateJson();
    const std::string from = "\"drag\":", to = ",\"sectionMark\":";
    const auto start = state.find(from) + from.size();
    return state.substr(start, state.find(to) - start);
  }
  if (key == "mark" || key == "markLabel") {
    const auto mark = stage.sectionMarks().at(root->currentFrame());
    if (!mark) return "none";
    if (key == "markLabel") return boolText(mark->label != nullptr);
    return mark->section->label + ":" + std::to_string(mark->place) + "/" +
           std::to_string(mark->count);
  }
  if (key == "focus") {
    const rt::DisplayObject* focus = stage.focus();
    return focus ? rt::pathOf(*focus) : "none";
  }
  const auto dot = key.rfind('.');
  if (dot == std::string_view::npos) return "<unknown key>";
  const std::string_view path = key.substr(0, dot), field = key.substr(dot + 1);
  rt::DisplayObject* object = stage.root() ? rt::findByPath(*stage.root(), path) : nullptr;
  if (field == "present") return boolText(object != nullptr);
  if (!object) return "<absent>";
  if (field == "frame") return std::to_string(object->currentFrame());
  if (field == "visible") return boolText(object->visible());
  if (field == "playing") {
    auto* clip = dynamic_cast<rt::Clip*>(object);
    return boolText(clip && clip->isPlaying());
  }
  if (field == "blocks") {
    std::vector<std::string> names;
    for (const auto* block : rt::text::displayedBlocks(*object))
      names.push_back(block->instanceName);
    return joined(names);
  }
  return "<unknown field>";
}

}  // namespace

std::vector<std::string> checkExpectations(replay::Replayer& replayer, std::string_view line) {
  std::vector<std::string> problems;
  std::istringstream pairs{std::string(line)};
  std::string pair;
  while (pairs >> pair) {
    // Only the first equals sign splits, so a value may hold more of them. It cannot hold a space,
    // because the line is already cut at whitespace.
    const auto eq = pair.find('=');
    if (eq == std::string::npos) {
      problems.push_back("malformed expectation \"" + pair + "\"");
      continue;
    }
    const std::string key = pair.substr(0, eq), want = pair.substr(eq + 1);
    const std::string got = actual(replayer, key);
    if (got != want) problems.push_back(key + ": expected " + want + ", got " + got);
  }
  return problems;
}

}  // namespace testing_support
