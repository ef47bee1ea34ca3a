#include "guide/GuideClasses.h"

#include "navigation/MainSequence.h"
#include "navigation/mvidemo_1.h"
#include "screens/mvifeh_16.h"
#include "screens/zek_40.h"

namespace guide {

void registerGuideClasses(rt::ClassRegistry& registry) {
  registry.add<MainSequence>("MainSequence");
  registry.add<mvidemo_1>("mvidemo_1");
  registry.add<mvifeh_16>("mvifeh_16");
  registry.add<zek_40>("zek_40");
}

}  // namespace guide
