// A host label read from small print against the name it spells: the
// letters the reading gets wrong there are few and of known shapes.
//
//   LetterShapeEdits()   how many shape slips turn a name into a label as read
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The fewest slips of small print that turn printed (small letters) into
// read (small letters and digits): two touching letters read as one of
// their joint shape ("ri" as n, "rn" as m, "cl" as d, "li" as h, "lc" as k,
// "vi" and "vv" as w) or one such letter read as the two, an n read as two
// thin strokes ("fl"), a thin letter lost (i l j t f r) and a thin stem or
// an open curve read as its look-alike (f i l t r j 1 among each other,
// c e o among each other).
// Each slip counts one; 0 when the two are the same; -1 when another
// difference is left or either is longer than 32 units.
int LetterShapeEdits(const std::vector<uint16_t>& read, const std::vector<uint16_t>& printed);

}  // namespace engine
