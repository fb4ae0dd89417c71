// The road word before a Chinese address's house number, read as a
// look-alike, put back by its glyph.
//
//   FitRoadEndsBeforeNumbers()   路 道 街 巷 before a number and its 号
//   SplitRoadEndsFromNumbers()   a road word read together with the number's first digit
//   FitAvenueWords()             大 of 大道 read as a look-alike
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than its reading the glyph before a house number may fit a
// road word and still be that word.
inline constexpr int kRoadEndMargin = 300;

// In an address line's decoded path, the Chinese character right before a
// house number (digits followed by 号) that is no road word becomes the road
// word (路 道 街 巷) its glyph fits best, when that fits it within
// kRoadEndMargin of its reading. Returns the characters changed; 0 for a
// line of another field or a missing context or classifier. measure null:
// MeasureCodeDistances.
int FitRoadEndsBeforeNumbers(LineContext* ctx, CodeDistanceFn measure = nullptr);

// In an address line's decoded path, a Chinese character far wider than the
// line's characters (over 13/10 of their median width) right before a house
// number, after a Chinese character that is no road word, is cut into the
// road word and the digit its ink fits best, when both pieces fit them
// better than the whole fits its reading. Returns the cells cut; 0 for a
// line of another field or a missing context or classifier. measure null:
// MeasureCodeDistances.
int SplitRoadEndsFromNumbers(LineContext* ctx, CodeDistanceFn measure = nullptr);

// How much worse than its reading the glyph before 道 may fit 大 and still
// be that character.
inline constexpr int kAvenueMargin = 200;

// In an address line's decoded path, the Chinese character before 道 that
// is not 大 and makes no word of the Chinese list with 道 becomes 大 (大道,
// an avenue) when its glyph fits 大 within kAvenueMargin of its reading.
// Returns the characters changed; 0 for a line of another field or a missing
// context, classifier or word list. measure null: MeasureCodeDistances.
int FitAvenueWords(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
