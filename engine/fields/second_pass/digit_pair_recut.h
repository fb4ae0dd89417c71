// Touching digits of a number line cut again by their readings. Two digits
// printed close in a brush or Song face touch at a foot or a serif; the
// decoder's cut between them may fall a few columns off, and the piece of one
// digit left in the other's cell turns its reading ("29" read "20": the 2's
// foot closes the 9's tail into a 0).
//
//   RecutTouchingDigits()  the cut between touching digit cells moved to where both read best
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In a number line (IsNumberField of the context's field code): for every
// two neighbouring digit cells of the decoded path whose boundary columns
// both hold ink, the boundary is tried a few columns either side (each cell
// keeping a width of a digit stem or more); both cells are read among the
// digits at each place, and the place whose two first readings sum to the
// least distance, less than at the decoder's cut by a margin, becomes the
// cut, the cells taking those readings. Returns the number of cuts moved
// (0 for a null context or other lines).
int RecutTouchingDigits(LineContext* ctx);

}  // namespace engine
