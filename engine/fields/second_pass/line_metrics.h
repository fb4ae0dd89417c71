// Measures of a field line for its second-pass reading: the text height from
// vertical strips, the four-line geometry, character height, width and gap
// estimates, the letters-or-digits check and the case repair of look-alikes.
//
//   MeasureLineStrips()    text height of a line image
//   FitLine()              least-squares line through integer points
//   EstimateLineMetrics()  bottom, base, mean and top lines; line and char height
//   EstimateCharSize()     char pitch and CJK char height from the samples
//   EstimateCharPitch()    typical blank-gap width
//   RefineCharPitch()      path ends become cuts; char pitch from the path
//   DoubtfulBoundary()     a crossed boundary beside a weak reading
//   IsLatinTextLine()      enough letters for a text line
//   FixLookalikeCase()     C/c, O/o ... by where the letter stands
//   MeasureCellAtLine()    a path cell's ink against the small letters' lines
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// *out := the text height of the rows x cols image (0 when it has no usable
// ink). Nothing is written for a missing argument.
void MeasureLineStrips(const uint8_t* image, int rows, int cols, int* out);

// Least squares through count points (at most 200 are read). With no points,
// or all points in one column, the slope is 0 and the intercept the mean y.
void FitLine(const int* xs, const int* ys, int count, float* slope, float* intercept);

// Line geometry, lineHeight and charHeight from windows of the line image.
// Returns 1, or 0 when only the defaults or the window edges could be used.
// REQUIRES: charHeight holds the strip height (InitLine).
int EstimateLineMetrics(LineContext* ctx);

// charPitch and cjkCharHeight from the samples; true when a CJK or Latin sample
// was seen.
bool EstimateCharSize(LineContext* ctx);

// The typical blank-gap width of the line. REQUIRES: columnInk is current.
int EstimateCharPitch(const LineContext* ctx);

// Every path end becomes a fixed cut (spaces beside a '1' excepted; a
// doubtful boundary a tentative one) and charPitch the mean width of the
// confirmed characters.
void RefineCharPitch(LineContext* ctx);

// Below this first-pass confidence a reading is weak.
inline constexpr int kDoubtfulCellScore = 60;

// True when a stroke crosses the boundary after path character i and a
// reading beside it is weak or foreign to an address line.
bool DoubtfulBoundary(const LineContext* ctx, int i);

// 1 when the line reads as text (or is a number/age field); otherwise the
// field code becomes 3 and the result is 0.
int IsLatinTextLine(LineContext* ctx);

// Confirmed look-alike letters take the case their lower edge suggests.
void FixLookalikeCase(LineContext* ctx);

// The ink of one path cell against the small letters' lines at its centre.
struct CellInkAtLine {
  InkBox box;  // the cell's ink (MeasureInkBox over its columns)
  float top;   // the small letters' top, in upward rows, at the ink's centre
  float foot;  // their foot
  float xh;    // the x-height (foot minus top)
};

// Measures path cell k's ink and the small letters' top, foot and x-height
// at its centre. Returns false when k is out of range or the cell holds no
// ink (out untouched).
// REQUIRES: ctx and out not null; the line metrics estimated.
bool MeasureCellAtLine(const LineContext* ctx, int k, CellInkAtLine* out);

}  // namespace engine
