#pragma once

#include <string>
#include <vector>

#include "content/Catalogue.h"

namespace guide {

// The about section's texts are content, but their form is fixed: each block has a set number of
// paragraphs, runs and characters (spaces and marks that print nothing count; paragraph ends do
// not), the caption says exactly «:درباره پروژه» with the colon stored first, and the
// commissioning organisation's name stands twice, the same in both places. Returns one message
// per fault, each "FILE:LINE: block NAME: what is wrong"; a block the table names but the file
// lacks is reported at line 1.
std::vector<std::string> checkAboutBlockForms(const AboutTexts& about, const std::string& file);

}  // namespace guide
