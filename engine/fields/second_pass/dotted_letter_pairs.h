// An i printed close to its neighbour, or read as another stem letter: the
// i's dot tells them apart.
//
//   ReadDottedNAsRi()      an n cell with a dot over its right stem is "ri"
//   ReadDottedStemsAsI()   an l, f, t or I cell with a dot over its stem is i
//   ReadDottedBAsTi()      a b cell with a dot over its right half is "ti"
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// For an e-mail (field 7) or web (field 8) line: every path cell read as n
// before a small letter whose ink is a body standing on the line and,
// above a clear band, a dot over the body's right half (no wider than half
// the body, at most a third of its height) is cut into r and i, the cut just
// before the dot's columns. Returns the cells cut, or -1 for a null context.
int ReadDottedNAsRi(LineContext* ctx);

// For a Latin line: every path cell read as l, f, t or I whose ink is a
// narrow body standing on the line and, above a clear band, a dot over the
// body's columns (at most a third of the body's height) is read as i.
// Returns the cells changed, 0 for a Chinese line, -1 for a null context.
int ReadDottedStemsAsI(LineContext* ctx);

// For a Latin line: every path cell read as b whose right half holds a body and, above a clear band, a dot (at most a
// third of the body's height) is cut into t and i just before the dot's
// columns. Returns the cells cut, 0 for a Chinese line, -1 for a null
// context.
int ReadDottedBAsTi(LineContext* ctx);

}  // namespace engine
