/*
 * Registers the clip's three text blocks and makes the named field a link. The constructor only
 * stores the frame action; when it fires, arm() subscribes the click and then holds, and it holds
 * even if the field is absent.
 */
#include "screens/mvidar_305.h"

#include "runtime/stage/Stage.h"
#include "screens/AboutBlocks.h"
#include "text/EmbeddedFonts.h"

namespace guide {

mvidar_305::mvidar_305(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(kArmedFrame, [this] { arm(); });
  const BlockDeclaration blocks[] = {
      aboutBlock("textField_4", TextServiceKind::Field, 8, 15, true),
      aboutBlock("__id134_", TextServiceKind::Static, 8, 14, true),
      aboutBlock("__id135_", TextServiceKind::Static, 15, 15, true),
  };
  registerTextBlocks(*this, TextServiceKind::Field, {&guide::Font_5, 1}, blocks);
}

std::string mvidar_305::websiteAddress() {
  // Starting from a std::string makes each `+` a concatenation.
  return std::string("http://") + PG_WEBSITE_HOST + "/new/";
}

void mvidar_305::arm() {
  if (auto* link = textField_4.get()) {
    link->events().subscribe(rt::EventType::Click, rt::handler<&mvidar_305::openWebsite>(this));
  }
  hold();
}

void mvidar_305::openWebsite() { stage().system().openUrl(websiteAddress(), "_blank"); }

}  // namespace guide
