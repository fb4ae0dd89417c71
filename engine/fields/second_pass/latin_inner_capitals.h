// Latin words read with a capital I or K inside their small letters.
//
//   ReadInnerCapitalsSmall()   the I or K of a listed word in small letters
//                              is the small letter
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In every word (run of three letters or more) of the path of a title,
// company, address or other Latin line (field codes 9, 10, 11, 13) that the
// Latin word list holds (case aside) and whose letters past the first are
// small but for some I and K: each such I or K that follows a small letter is
// read as the small letter ("BrIght" is "Bright", "OaK" is "Oak").
// Returns the letters changed, 0 for other lines or without a word list, -1
// for a null context.
// REQUIRES: ctx->path holds the decoded line.
int ReadInnerCapitalsSmall(LineContext* ctx);

}  // namespace engine
