// A label's colon read as a letter ("E-mailtinfo@acme.com", "Webtacme.com"):
// told by its ink, two dots one above the other, so that the label ends there.
//
//   ColonInkCell()      whether a path cell's ink is a colon's
//   WebLabelColonEnd()  the path index after a web label's colon
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True when path cell k holds a colon by its ink, whatever it was read as:
// two small dots, one at the small letters' top and one at their foot, with
// a blank between and no ink above or below them, in a narrow column.
// False for a null context, k out of range or line metrics not estimated.
bool ColonInkCell(const LineContext* ctx, int k);

// The index of the first path cell after a web label's colon read as a
// letter: cell k (1 to kMaxWebLabelCells) read as a letter with the ink of a
// colon (ColonInkCell) after letters only, followed by a letter or digit that is no
// slash (a scheme's colon is followed by its slashes). 0 when there is none.
int WebLabelColonEnd(const LineContext* ctx);

}  // namespace engine
