// Whether the second reading of a Chinese line spells an address.
//
//   PathReadsAsAddress()   the path's text read as a place
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True when the context's path, read as text, holds three kinds of place
// words or more among six Chinese characters or more and no company ending
// (ReadsAsPlace of the first step's field rules).
bool PathReadsAsAddress(const LineContext* ctx);

}  // namespace engine
