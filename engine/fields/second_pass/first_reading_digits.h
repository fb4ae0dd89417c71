// Digits of a telephone number the second reading matched poorly, taken
// back from the first reading of the same cell.
//
//   RestoreFirstReadingDigits()   the poorly read digits of a number line
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// A classifier distance from which the second reading of a number's glyph is
// poor.
inline constexpr int kPoorDigitDistance = 780;
// A distance from which the second reading of a number's glyph is very poor.
inline constexpr int kVeryPoorDigitDistance = 900;
// The first pass's confidence from which its digit is sure.
inline constexpr int kSureFirstDigit = 60;

// Gives the first reading's digit back to every character of the path, from
// path item `from` on, that the decoders read with a distance of
// kPoorDigitDistance or more over exactly the cell in which the first reading
// read another digit, an 8 the first reading read as 6 that has no waist
// (note 4) and a 3 over a 1 that shows its stem (note 5), whatever their
// distance.
//   ctx    a number line after decoding (its path and firstReading)
//   from   the first path item of the number (after its label)
// Returns the number of characters changed.
// Notes:
//   1. The first pass reads each glyph in its own cell; the decoders read it
//      again with the digits alone and may weigh its neighbours more than its
//      shape. Where they match the glyph poorly, the first reading is right
//      more often than not (a flagged or footed 1 read as a 3 or a ')', a 9
//      read as a 0, a 7 with a hyphen touching it read as a 4); a reading that
//      matches well stands (the first pass's 8 read as the 3 it is).
//   2. Only a cell the two readings cut alike is compared: a glyph cut
//      differently (two digits in one cell, a digit in two) has no single
//      first reading to give back.
//   3. Characters the decoders kept from an earlier reading (distance 200 or
//      500) are not re-read and stay.
//   4. An 8 over a cell the first reading read as 6 gets its 6 back however
//      well it matched when it encloses two counters but has no waist (every
//      middle row three quarters of its width or wider): the top of a bold
//      serif 6 curls back onto its bowl and closes a second counter, and the
//      decoders read the two counters as an 8's, but an 8 pinches in
//      between them.
//   5. A 3 the decoders matched better than poorly is still given back to
//      the first reading's 1 when two adjacent columns or more of the cell
//      are inked on every row of its ink: a footed 1's stem in small bold
//      print, which the 3, open on its left and pinched at its waist, never
//      has.
//   6. On a card of mostly Latin print (ctx->latinCard) the poorly matched
//      digit goes back only where the first pass was sure of its own
//      (confidence kSureFirstDigit or more) or the decoders matched very
//      poorly (kVeryPoorDigitDistance or more): such a card is photographed
//      small, and there the first pass, unsure of a digit, misreads it more
//      often than the decoders do (a 5 taken for a 3, an 8 for a 1 or a 9).
//      A Chinese card's first reading is given back as in note 1.
int RestoreFirstReadingDigits(LineContext* ctx, int from);

}  // namespace engine
