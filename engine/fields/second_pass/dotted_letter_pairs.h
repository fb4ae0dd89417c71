// An r and an i printed close read as one n: the i's dot tells them apart.
//
//   ReadDottedNAsRi()   an n cell with a dot over its right stem is "ri"
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For an e-mail (field 7) or web (field 8) line: every path cell read as n
// before a small letter whose ink is a body standing on the line and,
// above a clear band, a dot over the body's right half (no wider than half
// the body, at most a third of its height) is cut into r and i, the cut just
// before the dot's columns. Returns the cells cut, or -1 for a null context.
int ReadDottedNAsRi(LineContext* ctx);

}  // namespace engine
