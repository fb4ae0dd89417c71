// The case of Latin letters whose two forms differ only in size, read from
// the letters around them.
//
//   ReadSizeCaseByNeighbours()   c o s u v w x z (and their capitals) take
//                                the case whose height the nearby letters
//                                show
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads the case of every c o s u v w x z (either case) of the path of a
// name, title, company, address or other Latin line (field codes 0, 9, 10,
// 11, 13) from the height of its own ink against the heights of the nearest
// tall letters and digits and the nearest small letters (a e n r) of the
// line: a height nearer one of theirs by a sixth of their difference takes
// its case ("TOvel" gives "Tovel", "wendal" printed with a capital
// "Wendal").
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadSizeCaseByNeighbours(LineContext* ctx);

}  // namespace engine
