// Solid marks beside stacked text rows: filled icons (a round phone or mail
// symbol, a square bullet) as tall as two rows of small print.
//
// The row-gap search of a wide line box looks for a blank row across each
// 300-pixel piece; one such mark in a piece crosses every row between the two
// text rows beside it, so the rows are never separated. The marks are found as
// connected parts that are filled and taller (or much heavier) than the
// letters of the box, lifted out of the image while the gaps are searched, and
// then left out for good where they stand beside more than one row (they are
// no text), or put back otherwise.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The pixels of the solid marks found in a box, as offsets into the image.
struct RowGapMarks {
  struct Mark {
    int x0, x1, y0, y1;  // exclusive bounds
    int first;           // first index into pixels
    int count;           // number of pixels
  };
  std::vector<Mark> marks;
  std::vector<int64_t> pixels;
};

// Finds the solid marks among the connected ink parts (ink 0) of the box
// x0 .. x1 - 1, y0 .. y1 - 1 of a binary image of the given width. A mark is
// filled (at least half its bounding box is ink), about as wide as tall,
// and either at least 3/2 the median letter height of the box or at least
// four times the median letter's ink. Nothing is found in a box with fewer
// than three letters to measure against.
void FindRowGapMarks(const uint8_t* image, int width, int x0, int x1, int y0, int y1, RowGapMarks* out);

// Writes value (255 to lift, 0 to put back) into the pixels of mark m.
void PaintRowGapMark(uint8_t* image, const RowGapMarks& marks, int m, uint8_t value);

}  // namespace engine
