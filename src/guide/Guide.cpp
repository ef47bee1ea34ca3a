#include "guide/Guide.h"

#include "content/Catalogue.h"
#include "content/ContentKinds.h"
#include "embedded/GuideAssets.h"
#include "embedded/LaidOutAtBuild.h"
#include "guide/GuideClasses.h"
#include "runtime/fonts/FontList.h"
#include "runtime/model/LayoutParser.h"
#include "runtime/system/Warning.h"
#include "runtime/text/engine/LayoutPack.h"
#include "text/EmbeddedFonts.h"

namespace guide {

const rt::Layout& builtLayout() {
  // The build checked this source; reading it cannot fail here.
  static const rt::Layout layout = [] {
    rt::LayoutParseOptions options;
    options.fileName = "layout/guide.layout";
    options.extraKinds = contentKinds(builtCatalogue());
    return rt::parseLayout(embeddedAssets().text(options.fileName), options);
  }();
  return layout;
}

Guide::Guide(rt::System& system, const rt::Layout& layout, rt::text::TextCallObserver* textObserver)
    : layout_(layout) {
  // The private font list must be fontconfig's configuration before anything else (pictures
  // among them) starts fontconfig, so that no system font is ever loaded.
  rt::fonts::FontList::shared();
  rt::text::useLayoutsMadeAtBuild(textLayouts());
  rt::setProgramName("pilgrim-guide");
  // The section mark's label is drawn from the first screen of a section on, also where no text
  // of the guide has registered its fonts yet.
  if (const auto* markFont = findEmbeddedFontByFamily(layout_.sectionMark.fontFamily)) {
    rt::fonts::FontList::shared().registerFont(*markFont, embeddedAssets());
  }
  registerGuideClasses(registry_);
  stage_ = std::make_unique<rt::Stage>(layout_, registry_, system);
  stage_->textState().setObserver(textObserver);
  stage_->start();
}

}  // namespace guide
