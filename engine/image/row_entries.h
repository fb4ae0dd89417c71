// Entries printed side by side on one row of a card.
//
// A card may set two entries on one row, each with its label ("Tel: ...",
// then "Fax: ..." a wide gap further on). The line finder cuts a row's run of
// character boxes into one word, and the word would become one field; a gap
// much wider than the row is high parts the two entries. The same measure
// tells the second pass whether two numbers stood apart on one row.
#pragma once

#include "engine/image/line_records.h"

namespace engine {

// Whether a gap between two stretches of text on a row of the given height
// (both in pixels) parts two entries: wider than 7/5 of the height. Word
// spaces and the room after a label are narrower than the row is high.
inline bool PartsRowEntries(int gap, int height) { return height > 0 && 5 * gap > 7 * height; }

// Splits every horizontal word of words[firstWord .. wordCount) at the gaps
// between its pieces that part two entries (PartsRowEntries with the word's
// height); the parts become new words at the end of the list.
// Returns 1; -1 when a split would need a 101st word (the words stay as they
// are from there on); -5 for a missing set.
int SplitRowEntries(LineSet* set, int firstWord);

}  // namespace engine
