// A small solid icon printed before an e-mail or web address (an envelope, a
// screen) found by its ink, so that the address starts after it and does not
// take the icon's reading as its first letter.
//
//   LeadingIconEnd()   the path index of the first cell after such an icon
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The index of the first path cell after a solid icon opening the line: the
// first run of inked columns is at least 70% as wide as it is high and as
// high as half the line height or more, its ink fills 68% of its box or more
// with all four sides of the box inked, and a blank of at least a quarter of
// its height (three columns or more) follows it. The cell returned starts after
// the run's last column, with at least one cell before it and two after it.
// Returns 0 when there is no such icon or a null context.
int LeadingIconEnd(const LineContext* ctx);

}  // namespace engine
