#include "text/TextClass.h"

#include "embedded/GuideAssets.h"
#include "runtime/events/Handler.h"
#include "runtime/fonts/FontList.h"
#include "runtime/markup/Document.h"
#include "runtime/markup/Parser.h"
#include "runtime/text/TextService.h"
#include "text/EmbeddedFonts.h"

namespace guide {
namespace {

// The deferred check is the service's own check, called with the notification alone.
void checkStaticFontsAgain(const rt::Event& notification) {
  rt::text::StaticTextService::checkFonts(&notification);
}
void checkFieldFontsAgain(const rt::Event& notification) {
  rt::text::FieldTextService::checkFonts(&notification);
}

rt::text::TextService& serviceFor(TextServiceKind kind) {
  if (kind == TextServiceKind::Field) return rt::text::FieldTextService::shared();
  return rt::text::StaticTextService::shared();
}

}  // namespace

// Asks the service anew on each call and keeps no pointer, so callers should test for null before
// use.
rt::text::TextFieldObject* NamedTextField::get() const {
  return rt::text::FieldTextService::shared().field(*container_, name_);
}

void TextClass::registerTextBlocks(rt::DisplayObject& container, TextServiceKind checkService,
                                   std::span<const rt::fonts::EmbeddedFontClass> fonts,
                                   std::span<const BlockDeclaration> blocks) {
  const std::vector<rt::fonts::EmbeddedFontClass> installed(fonts.begin(), fonts.end());
  __installFonts_ = [installed] {
    for (const auto& font : installed)
      rt::fonts::FontList::shared().registerFont(font, guide::embeddedAssets());
  };
  __checkFontName_ = std::string(guide::Font_5.className);

  const bool fontsThere =
      checkService == TextServiceKind::Field
          ? rt::text::FieldTextService::checkFonts(nullptr, __checkFontName_, __installFonts_)
          : rt::text::StaticTextService::checkFonts(nullptr, __checkFontName_, __installFonts_);
  if (!fontsThere) {
    container.events().subscribe(rt::EventType::FrameConstructed,
                                 checkService == TextServiceKind::Field
                                     ? rt::handler<&checkFieldFontsAgain>()
                                     : rt::handler<&checkStaticFontsAgain>(),
                                 1);
  }

  __cacheXMLSettings = rt::markup::Parser::settings();
  bool usedField = false, usedStatic = false;
  {
    const rt::markup::SettingsRestorer restore;
    rt::markup::Parser::setIgnoreProcessingInstructions(false);
    rt::markup::Parser::setIgnoreWhitespace(false);
    rt::markup::Parser::setPrettyPrinting(false);
    for (const auto& declared : blocks) {
      TextBlock block;
      block.container = &container;
      block.instanceName = std::string(declared.name);
      block.box = declared.box;
      block.markup = rt::markup::Document::parse(declared.markup);
      block.firstFrame = declared.firstFrame;
      block.lastFrame = declared.lastFrame;
      block.multiFrame = declared.multiFrame;
      block.singleFrame = !declared.multiFrame;
      serviceFor(declared.service)
          .addBlock(block.container, block.instanceName, block.box, block.markup, block.absent,
                    block.undefined, block.firstFrame, block.lastFrame, block.emptyText,
                    block.multiFrame, block.singleFrame);
      (declared.service == TextServiceKind::Field ? usedField : usedStatic) = true;
    }
  }
  if (usedField) rt::text::FieldTextService::shared().completeBlocks(&container);
  if (usedStatic) rt::text::StaticTextService::shared().completeBlocks(&container);
}

}  // namespace guide
