// Blanks of a Latin line too narrow for a word space, and word spaces the
// decoder gave no blank.
//
//   DropNarrowBlanks()      a blank narrower than 0.3 of the line's letter
//                           height, or between two digits than 0.6 of the
//                           widest digit, is no space
//   InsertWideGapBlanks()   two cells 0.4 of the letter height apart (and
//                           two digits 0.75 of the widest digit) hold a space
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Removes from the path of a company, address or other Latin line (field
// codes 10, 11, 13) every blank, or run of blanks, whose gap from the ink
// before it to the ink after it is narrower than 0.3 of the line's
// letter height (ctx->charHeight), or, between two digits of a line of three
// digits or more, narrower than 0.6 of the widest digit's ink ("Harbo ur",
// "Lumvale, Sampleland" printed "Lumvale,Sampleland", "3-4-1 8"). In a
// telephone, mobile or fax line (codes 3, 4, 5, 6) only a blank between a
// hyphen ('-' or '*') and a digit is read, by the first bound.
// Returns the blanks removed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int DropNarrowBlanks(LineContext* ctx);

// Puts a blank into the path of an address or other Latin line (field codes
// 11, 13; in a company line, 10, only before a capital after a letter)
// without '@' between every cell but a blank and the letter or digit
// after it whose gap from ink to ink is at least 0.4 of the line's letter
// height (ctx->charHeight) and, between two digits, also at least 0.75 of the widest
// digit's ink ("Sampleton123-4567" printed "Sampleton 123-4567",
// "NY12345" printed "NY 12345"); where a run of three letters or more meets
// a run of two digits or more, or three digits meet two letters, 0.25 of the
// letter height is enough ("123-4567Japan"). The blank spans the gap's columns. Before
// that, a '.' whose ink is at most two columns wide and touches the ink of
// the letter or digit before it is taken into that cell (a sliver of the
// letter, "Sample.Centre" printed "Sample Centre").
// Returns the blanks put in, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int InsertWideGapBlanks(LineContext* ctx);

}  // namespace engine
