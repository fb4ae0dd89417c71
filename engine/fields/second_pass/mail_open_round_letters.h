// A c of an e-mail address read as e. The classifier leans to e between the
// two round letters; what tells them apart is the e's bar, which runs across
// the letter's middle into its right side, where a c stands open.
//
//   IsOpenOnTheRight()        whether a cell's ink is open on its right side
//                             across its middle
//   ReadOpenRoundLettersAsC() the cells of an e-mail line read as e whose ink
//                             has no bar, read as c
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True when the ink of columns first .. last (its box) is a c's: down two
// of the columns at 40%, 50% and 60% of its width it is crossed exactly
// twice, with a blank of 40% of its height or more between (an e is crossed
// three times, or by a shorter blank when its eye is filled), and the right
// third of the box is blank from 40% to 52% of its height above its foot
// (an o's side is inked there). False for no ink, a box under six pixels
// either way or a null context.
bool IsOpenOnTheRight(const LineContext* ctx, int first, int last);

// On ctx's decoded path of an e-mail line (field code 7, one '@', Latin
// mode): every cell read as e whose ink IsOpenOnTheRight and whose own
// readings hold c among their first five becomes c. Returns the cells
// changed; 0 for a null context, another field or a Chinese line.
int ReadOpenRoundLettersAsC(LineContext* ctx);

}  // namespace engine
