// The capital H whose crossbar broke in binarisation, read as two stems.
//
//   ReadBrokenBarsAsH()   two tall stems close together, with a stub of
//                         bar between them at mid-height, are one H
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// Re-reads two neighbouring stem readings of a title, company, address or
// other Latin line (I l i 1 | f t F E L T, a blank between them allowed) as
// one 'H' when their ink shows an H whose crossbar broke: two upright stems
// of one height, 0.35 to 0.9 of it apart, a stub of bar leaving one or both
// toward the other near mid-height (longer than the stem's serifs), and no
// other ink between them.
// Returns the H's made, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadBrokenBarsAsH(LineContext* ctx);

}  // namespace engine
