/*
 * Swaps two text fields on a click: arm() first hides `fka`, and reveal() shows it and hides
 * `textField_5`. Each field is tested before use. Further clicks change nothing, since reveal()
 * sets fixed states and does not toggle.
 */
#include "screens/zekfgh_310.h"

#include "runtime/clip/Button.h"
#include "screens/AboutBlocks.h"
#include "text/EmbeddedFonts.h"

namespace guide {

zekfgh_310::zekfgh_310(const rt::ObjectInit& init) : rt::Clip(init) {
  setFrameAction(1, [this] { arm(); });
  const BlockDeclaration blocks[] = {
      aboutBlock("fka", TextServiceKind::Field, 1, 1, false),
      aboutBlock("textField_5", TextServiceKind::Field, 1, 1, false),
  };
  registerTextBlocks(*this, TextServiceKind::Field, {&guide::Font_5, 1}, blocks);
}

void zekfgh_310::arm() {
  if (fka) fka->hide();
  if (auto* button = child<rt::Button>("button_5")) {
    button->events().subscribe(rt::EventType::Click, rt::handler<&zekfgh_310::reveal>(this));
  }
}

void zekfgh_310::reveal() {
  if (fka) fka->show();
  if (textField_5) textField_5->hide();
}

}  // namespace guide
