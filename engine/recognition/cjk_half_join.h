// Chinese characters of a Chinese line entry cut into side-by-side parts.
//
//   int  JoinCjkCharacterParts()
#pragma once

#include "engine/core/recognizer_context.h"

namespace engine {

// Joins two or three neighbouring narrow cells of the Chinese entry first ..
// end - 1 that together are one character wide and read better as one
// Chinese character. Returns the joins made, -1 for a bad argument.
// REQUIRES: first .. end - 1 are the cells of word, height its character height.
int JoinCjkCharacterParts(RecognizerContext* context, TextWord* word, int first, int end, int height);

}  // namespace engine
