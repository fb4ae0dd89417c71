// Chinese characters of a Chinese line entry cut into side-by-side parts.
//
//   int   JoinCjkCharacterParts()
//   bool  KeepBetterCjkPair()     the better of two readings of a cell cut in two
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// A Chinese character read at least this well is a fair reading.
inline constexpr int kFairCharacter = 38;

// Keeps l and r in *left and *right when both read as fair Chinese characters
// and together better than *bestSum, which they then become. Returns whether
// they were kept.
bool KeepBetterCjkPair(const CharCell& l, const CharCell& r, int* bestSum, CharCell* left, CharCell* right);

// Joins two or three neighbouring narrow cells of the Chinese entry first ..
// end - 1 (or a tall sliver and a wider part beside it) that together are one
// character wide and read better as one Chinese character. Returns the joins made, -1 for a bad argument.
// REQUIRES: first .. end - 1 are the cells of word, height its character height.
int JoinCjkCharacterParts(RecognizerContext* context, TextWord* word, int first, int end, int height);

}  // namespace engine
