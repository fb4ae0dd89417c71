// The name of a building after a Chinese address's house number, read as
// two look-alikes that spell no word, put back by the word list and the
// glyphs.
//
//   FitBuildingNameWords()   the two characters after a number's 号
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than their reading the two glyphs together may fit a word
// of the word list and still be that word.
inline constexpr int kBuildingWordMargin = 300;

// In an address line's decoded path, the two Chinese characters right after
// a house number (digits and 号) that spell no word of the Chinese word list
// become the two-character word their glyphs fit best, when that fits them
// within kBuildingWordMargin of their reading; two that spell a word become
// another word only when its glyphs fit it better than their reading. Returns the characters
// changed; 0 for a line of another field or a missing context, classifier
// or word list. measure null: MeasureCodeDistances.
int FitBuildingNameWords(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
