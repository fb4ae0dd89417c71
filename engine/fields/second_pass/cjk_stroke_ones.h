// A Chinese character's last stroke read as the digit one before a number.
//
//   JoinStrokeOnesToCharacters()   a 1 whose ink runs on from the Chinese
//                                  character before it, the two no wider
//                                  than one character, is that character's
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Joins to the Chinese character before it every '1' of ctx's path that
// stands between a Chinese character and a digit, when no paper column parts
// the character's ink from the 1's and the two together are at most 1.25 of
// the median ink width of the line's other Chinese characters (two of them
// at least): the cell the 1 came from was the character's right stroke
// ("路76号" read "路176号", "园21层" read "园121层").
// Returns the 1s joined, or -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int JoinStrokeOnesToCharacters(LineContext* ctx);

}  // namespace engine
