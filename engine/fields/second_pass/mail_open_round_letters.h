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

// True when the ink of columns first .. last (its box) leaves the right
// third of the box blank over the rows from 45% to 62% of the box's height
// (counted from its foot): a c's mouth, where an e's bar meets its bowl.
// False for no ink, a box under six pixels either way or a null context.
bool IsOpenOnTheRight(const LineContext* ctx, int first, int last);

// On ctx's decoded path of an e-mail line (field code 7, one '@', Latin
// mode): every cell read as e whose ink IsOpenOnTheRight and whose own readings hold c among
// their first five, becomes c. Returns the cells changed; 0 for
// a null context, another field or a Chinese line.
int ReadOpenRoundLettersAsC(LineContext* ctx);

}  // namespace engine
