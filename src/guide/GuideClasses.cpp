/*
 * Fills the registry in two steps: first the fixed classes by type, then one factory per catalogue
 * clip, which binds that clip's entry to the shared ContentClip class.
 */
#include "guide/GuideClasses.h"

#include "content/Catalogue.h"
#include "content/ContentClip.h"
#include "navigation/MainSequence.h"
#include "navigation/mvidemo_1.h"
#include "screens/CaptionClips.h"
#include "screens/mvidar_305.h"
#include "screens/mvifeh_16.h"
#include "screens/zek_40.h"
#include "screens/zekfgh_310.h"

namespace guide {

void registerGuideClasses(rt::ClassRegistry& registry) {
  registry.add<MainSequence>("MainSequence");
  registry.add<mvidemo_1>("mvidemo_1");
  registry.add<mvifeh_16>("mvifeh_16");
  registry.add<zek_40>("zek_40");
  registry.add<mvidar_305>("mvidar_305");
  registry.add<zekfgh_310>("zekfgh_310");
  registry.add<mvimatninterdar_308>("mvimatninterdar_308");
  registry.add<Symbol1_309>("Symbol1_309");
  registry.add<mviarrmspelum_11>("mviarrmspelum_11");
  registry.add<Symbol1jhgf_311>("Symbol1jhgf_311");
  for (const auto& entry : builtCatalogue().clips) {
    // The factory keeps a reference into the catalogue, which works because builtCatalogue()
    // returns a static; a temporary catalogue would leave it dangling.
    registry.add(entry.className, [&entry](const rt::ObjectInit& init) {
      return std::make_shared<ContentClip>(init, entry);
    });
  }
}

}  // namespace guide
