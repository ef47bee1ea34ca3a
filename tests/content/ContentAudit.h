#pragma once

#include <string_view>
#include <vector>

#include "AuditView.h"
#include "Recording.h"

// Checks of a recording of the guide's text registrations against the texts' one source
// (GuideTexts.h) and the house's rules for them. Each returns one message per fact that fails,
// naming the clip, the block and the fact; an empty list means the recording conforms.
namespace audit {

// The classes whose instances the recording must cover: every class with text.
std::vector<std::string_view> classesToCover();

// Every class built by a screen at least once.
Messages auditPlacement(const Recording& recording);
// Names, order, services, frames, flags and counts of the registrations; font checks.
Messages auditRegistration(const Recording& recording);
// Timing, fonts and type settings of each content clip; copies.
Messages auditCatalogue(const Recording& recording);
// The about section's blocks.
Messages auditAbout(const Recording& recording);
// The box of every block.
Messages auditBoxes(const Recording& recording);
// The markup lines and the characters of every text.
Messages auditCharacters(const Recording& recording);
// Persian spelling and punctuation: sentences end with their mark, Arabic letter forms and vowel
// marks stay in quotations, compounds, verbal prefixes and plurals keep their non-joiner.
Messages auditOrthography(const Recording& recording);

}  // namespace audit
