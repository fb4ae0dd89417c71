// A Chinese title read one character off common titles (or two, of a long
// one), decided by its glyphs.
//
//   FitChineseTitleGlyphs()   the common title the glyphs fit, in a title line
#pragma once

#include "engine/fields/second_pass/address_cell_fit.h"
#include "engine/fields/second_pass/line_context.h"

namespace engine {

// How much worse than the reading a common title may fit its glyphs and
// still be the reading.
inline constexpr int kTitleGlyphMargin = 300;

// In a title line's decoded path that is no common title (of two characters
// or more) but one character off one or more of them, the title whose
// character the differing glyph fits best becomes the reading, when it fits
// within kTitleGlyphMargin of the reading. A reading of four characters or
// more that is none off is fitted so to the titles two characters off. Returns the characters changed; 0
// for a line of another field or a missing context or classifier. measure
// null: MeasureCodeDistances.
int FitChineseTitleGlyphs(LineContext* ctx, CodeDistanceFn measure = nullptr);

}  // namespace engine
