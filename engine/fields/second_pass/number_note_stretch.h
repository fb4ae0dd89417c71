// The telephone number of a note whose label and digits were read as
// letters. In the brush and Song faces the first step reads a number's label
// as marks and some of its digits as the letters they look like ("twt
// (0571) 4537 40s8"); the line is typed as a note, read among the letters,
// and the number is lost with it.
//
//   NumberStretchStart()     where a note's decoded path turns into a number
//   DropBoxesBeforeColumn()  the label's first-pass boxes left out of the number's
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The index of the path item where a number starts in ctx's decoded path:
// the first '(' or '+', else the first digit, with at most six cells other
// than blanks before it, from which on the path holds eight digits or more
// and at most one letter for every two digits. -1 when no item qualifies
// (or for a null context).
int NumberStretchStart(const LineContext* ctx);

// In place: the first-pass boxes of line from the first one that ends past
// column from on move to the front, the later ones after them, with their
// units and scores. The caller places a reading's units on the line's
// boxes by the units they were read from: the number
// read from its first column on must not take the label's boxes (a '0' set
// in a label character's box stood apart from the next digit and was taken
// for a pictogram). Nothing moves when the first box ends past from already
// or none does. A null line is ignored.
void DropBoxesBeforeColumn(FieldLine* line, int from);

}  // namespace engine
