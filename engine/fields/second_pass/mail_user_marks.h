// The marks of an e-mail address's user part read from their ink. A '_' or
// '-' printed apart from its neighbours ("joyce_yao" in a fixed-pitch face)
// sits in a cell of its own, which the reading may take for a blank or a
// stray sign ("jane sample", "jane#sample"); the address then loses the mark
// when its blanks are dropped. A serif cut off its letter is read as a stop
// where none is printed ("jane.sample" of "janesample").
//
//   ReadUserPartMarks()  blank or sign cells of the user part read as '_' or '-'
//   DropSerifStops()     full stops that are slivers of the letter before go
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In an e-mail line (field code 7) with an '@' on its decoded path: each
// cell of the user part (from EmailStart to the '@') between two letters or
// digits whose code is neither a letter, a digit nor an address mark
// ('.', '_', '-') is given the mark its ink is one stroke of (StrokeMarkOf),
// if any. Returns the cells changed; 0 for a null context or other lines.
int ReadUserPartMarks(LineContext* ctx);

// In an e-mail line (field code 7) with an '@' on its decoded path: each '.'
// of the user part between two letters or digits whose ink starts at its
// first column joined to the ink before it and is narrower than a fifth of
// the x-height (a serif cut off its letter) is dropped, its columns given to
// the cell before. Returns the stops dropped; 0 for a null context or other
// lines.
// REQUIRES: the line metrics are estimated and the column ink computed.
int DropSerifStops(LineContext* ctx);

}  // namespace engine
