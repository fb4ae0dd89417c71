// How far a small-print reading of an e-mail user part or host label stands
// from a spelling, weighing each edit by how easily small print makes it.
//
//   GlyphEditCost()   the cheapest weighted edits from a spelling to its reading
#pragma once

#include <string>

namespace engine {

// The cost, in half edits, of the cheapest edits that turn printed into read
// (both lower case): a letter read as its small-print look-alike or a digit
// of its shape ("1" for l) costs 1; a letter read as another, lost or read
// in, one letter read as two letters ("lj" for u) or two letters as one
// unit ("b" for "ko", "8" for "ri") costs 2; a mark (any unit but a small
// letter or digit: '.', '_', '-', a colon read in) read as another costs 2,
// and a mark lost, read in or read for a letter 3 (marks stand apart and
// are seldom made up). -1 when either is longer than 40 units.
int GlyphEditCost(const std::string& read, const std::string& printed);

}  // namespace engine
