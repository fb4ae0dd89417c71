// Letter strokes under a component of the reduced page's edge map.
//
//   SourcePage           the full-resolution page an edge map was reduced from
//   ShowsLetterStrokes   whether the page under a reduced box shows strokes
//
// The reduction keeps the darkest pixel of every factor x factor square, so a
// line of small print merges into one smooth dark bar whose edge outline is
// that of a printed rule. The full-resolution page under it still tells them
// apart: a rule is one ink run across, a line of letters many.
#pragma once

#include <cstdint>

namespace engine {

// The page a reduced edge map was made from: reduced pixel (x, y) covers
// columns x * factor .. x * factor + factor - 1 and the same rows.
struct SourcePage {
  const uint8_t* pixels;  // cols x rows grey bytes
  int cols;
  int rows;
  int factor;
};

// Whether the page under the reduced box (columns x0 .. x1, rows y0 .. y1,
// inclusive) shows the strokes of a line of letters.
//   page      the full-resolution page and the reduction factor
// Returns true when two thirds or more of the lines along the box's middle half
// (rows for a box wider than high, else columns) cross six ink runs or more,
// and at least one run per two box thicknesses of length.
// Notes:
//   1. Ink is below the middle of the darkest and lightest grey under the box;
//      a box with less than 40 grey levels between them shows no strokes.
//   2. Only the middle half across is read: the outline's margin above and
//      below a line holds ascenders and descenders only.
//   3. A dashed or dotted rule crosses many runs too; it is kept like text,
//      and the line finding drops it later as a run of small marks.
//   4. Two thirds: the box of a thin upright rule between two columns of
//      text takes in the letters beside it, and some of its lines cross
//      them; the lines over the rule itself cross one run.
bool ShowsLetterStrokes(const SourcePage& page, int x0, int x1, int y0, int y1);

}  // namespace engine
