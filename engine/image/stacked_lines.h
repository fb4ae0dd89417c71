// Whether a block's ink stands in several parallel lines of text.
//
// A stack of short lines (the contact lines of a card lying a quarter turned
// on the page) makes a block whose outline alone looks like a picture. Its
// ink, summed along the lines, rises and falls once per line, which a
// picture's ink (a solid mark, a photograph, a decorative bar) does not.
#pragma once

#include <cstdint>

#include "engine/image/layout_records.h"

namespace engine {

// Counts the lines of an ink profile: runs of entries holding more than a
// third of the largest entry, split by entries at or below that share. The
// thickest run's length goes to *widest when it is given.
int CountProfileLines(const int* profile, int n, int* widest = nullptr);

// True when the ink inside block b of the binary page (0 ink, W columns)
// covers at most two fifths of it and stands in four lines or more, none as
// thick as half the block: standing lines (ink summed down each column) when
// standing is true, else lying ones (summed along each row).
bool HasStackedTextLines(const uint8_t* page, int W, const LayoutBlock& b, bool standing);

}  // namespace engine
