#include "replay/StateJson.h"

#include <cstdio>

#include "runtime/clip/Clip.h"
#include "runtime/clip/DisplayPath.h"
#include "runtime/stage/Stage.h"
#include "runtime/text/TextService.h"

namespace replay {
namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  // The bytes are taken as unsigned so that those of UTF-8 sequences, 0x80 and up, do not turn
  // negative and fall under the control test below. They are copied as they are.
  for (unsigned char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

const char* boolean(bool value) { return value ? "true" : "false"; }

// A number with at most two decimals, trailing zeros dropped.
std::string decimal(double value) {
  // The fixed format has a decimal point in it, which stops the removal of zeros: 10.00 becomes
  // "10." and then "10", while 2.50 becomes "2.5".
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out = text;
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  // A small negative value rounds to "-0.00" and is stripped to "-0": -0.001 comes out as "0".
  return out == "-0" ? "0" : out;
}

std::string dragJson(const rt::Stage& stage) {
  const rt::ScreenFollow& follow = stage.input().follow();
  if (!follow.active()) return "null";
  const auto preview = follow.neighbourFrame();
  return "{\"offset\":" + decimal(follow.offset()) +
         ",\"preview\":" + (preview ? std::to_string(*preview) : std::string("null")) + "}";
}

// Writes one flat list, each object before its children. `first` is shared by all levels of the
// recursion, so the commas come out right across them.
void writeObjects(const rt::Clip& clip, const std::string& prefix, std::string& out, bool& first) {
  for (const auto& child : clip.children()) {
    const std::string_view step = rt::pathStep(*child);
    const std::string path = prefix.empty() ? std::string(step) : prefix + "/" + std::string(step);
    // Null for an object that is not a clip; such an object is reported as not playing and has no
    // children to visit.
    auto* childClip = dynamic_cast<const rt::Clip*>(child.get());
    out += first ? "" : ",";
    first = false;
    out += "{\"path\":" + quoted(path) + ",\"class\":" + quoted(child->className()) +
           ",\"frame\":" + std::to_string(child->currentFrame()) +
           ",\"playing\":" + boolean(childClip && childClip->isPlaying()) +
           ",\"visible\":" + boolean(child->visible()) + ",\"blocks\":[";
    bool firstBlock = true;
    for (const auto* block : rt::text::displayedBlocks(*child)) {
      out += firstBlock ? "" : ",";
      firstBlock = false;
      out += quoted(block->instanceName);
    }
    out += "]}";
    // The object is closed before its children are written, so they follow it as neighbours and
    // only the path shows the nesting.
    if (childClip) writeObjects(*childClip, path, out, first);
  }
}

std::string sectionMarkJson(const rt::Stage& stage) {
  const rt::Clip* root = stage.root();
  const auto mark = root ? stage.sectionMarks().at(root->currentFrame()) : std::nullopt;
  if (!mark) return "null";
  return "{\"section\":" + quoted(mark->section->label) +
         ",\"place\":" + std::to_string(mark->place) + ",\"count\":" + std::to_string(mark->count) +
         ",\"label\":" + (mark->label ? quoted(mark->words) : std::string("null")) + "}";
}

}  // namespace

std::string stateJson(const rt::Stage& stage, const rt::RecordingSystem& system,
                      const SessionState& session) {
  const rt::Clip* root = stage.root();
  std::string out = "{\"tick\":" + std::to_string(stage.ticks());
  out += ",\"frame\":" + std::to_string(root ? root->currentFrame() : 0);
  auto label = root ? root->currentLabel() : std::nullopt;
  out += ",\"label\":" + (label ? quoted(*label) : std::string("null"));
  out += std::string(",\"playing\":") + boolean(root && root->isPlaying());
  out += std::string(",\"inputMode\":") +
         (stage.inputMode() == rt::InputMode::Gesture ? "\"gesture\"" : "\"touch\"");
  out += std::string(",\"exited\":") + boolean(system.exitStatus.has_value());
  out += ",\"exitStatus\":" +
         (system.exitStatus ? std::to_string(*system.exitStatus) : std::string("null"));
  out += ",\"opened\":[";
  for (std::size_t i = 0; i < system.opened.size(); ++i) {
    out += (i ? "," : "") + quoted(system.opened[i]);
  }
  out += "],\"restarts\":" + std::to_string(session.restarts);
  out += std::string(",\"fullscreen\":") + boolean(session.fullscreen);
  out += std::string(",\"blanked\":") + boolean(session.blanked);
  out += std::string(",\"listen\":") + boolean(session.listen);
  out += ",\"narration\":";
  if (session.narration) {
    out += "{\"block\":" + quoted(session.narration->block) +
           ",\"playing\":" + boolean(session.narration->playing) +
           ",\"ms\":" + std::to_string(session.narration->ms) + "}";
  } else {
    out += "null";
  }
  out += ",\"drag\":" + dragJson(stage);
  out += ",\"sectionMark\":" + sectionMarkJson(stage);
  const rt::DisplayObject* focus = stage.focus();
  out += ",\"focus\":" + (focus ? quoted(rt::pathOf(*focus)) : std::string("null"));
  out += ",\"clips\":[";
  bool first = true;
  if (root) writeObjects(*root, "", out, first);
  out += "]}";
  return out;
}

}  // namespace replay
