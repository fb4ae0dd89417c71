// A rare Chinese reading of a company or address line, put back as the
// common character its glyph fits that makes a word with a neighbour.
//
//   FitRareChineseReadings()   every rare reading of the line
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its rare reading a glyph may fit a common character
// and still be that character.
inline constexpr int kRareReadingMargin = 100;

// How much closer than its rare reading a glyph must fit a common character
// that makes no word with a neighbour to be that character.
inline constexpr int kCommonFitLead = 100;

// The last code of the basic block of Chinese characters.
inline constexpr uint32_t kLastCommonBlockCjk = 0x9FA5;

// In a company or address line's decoded path, a Chinese reading that the
// character model knows as rare (IsRareCjkChar), or one that doubles the
// character after it where the pair is no word of the list, outside a place
// name of the table, becomes the character its glyph fits best among those that are
// not rare and make a two-character word of the Chinese list with the
// character before or after it, when that fits the glyph within
// kRareReadingMargin of the reading; a rare reading that none replaces
// becomes the common character (IsRareCjkChar 0) its glyph fits best, when
// that fits kCommonFitLead or more closer than the reading. Returns the characters changed; 0 for a
// line of another field, a missing context, classifier or word list, or no
// bound character model. measure null: MeasureCodeDistances.
int FitRareChineseReadings(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
