// Blanks of a Latin line too narrow for a word space.
//
//   DropNarrowBlanks()   a blank narrower than 0.3 of the line's letter
//                        height, or between two digits than 0.6 of the
//                        widest digit, is no space
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Removes from the path of a company, address or other Latin line (field
// codes 10, 11, 13) every blank, or run of blanks, whose gap from the ink
// before it to the ink after it is narrower than 0.3 of the line's
// letter height (ctx->charHeight), or, between two digits of a line of three
// digits or more, narrower than 0.6 of the widest digit's ink ("Harbo ur",
// "Lumvale, Sampleland" printed "Lumvale,Sampleland", "3-4-1 8").
// Returns the blanks removed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int DropNarrowBlanks(LineContext* ctx);

}  // namespace engine
