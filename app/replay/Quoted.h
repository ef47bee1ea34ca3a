#pragma once

#include "session/QuotedWord.h"

namespace replay {

// The replay tool's messages quote the words of a script as the programs' others do.
using session::quotedWord;

}  // namespace replay
