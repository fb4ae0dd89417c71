// The height gate that sends a small glyph to the mark classifier.
//
//   ReadAsMarkOnly()       whether a glyph is small against its line
//   LineHeightOfCell()     height of the text line holding a cell
//   MeasureGlyphInk()      ink box and count of a glyph
//   InkReadsAsLetter()     whether small ink looks like a letter
//   ReadGlyphAsMarkOnly()  the height gate, then the ink test
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"

namespace engine {

struct GlyphImage;

// Ink box (rows top .. bottom, columns left .. right) and pixel count.
struct GlyphInk {
  int top;
  int bottom;
  int left;
  int right;
  int count;
};

// Whether a glyph glyphHeight rows high is read by the mark classifier alone,
// given the height of its text line (0 when unknown).
bool ReadAsMarkOnly(int glyphHeight, int lineHeight);

// Height (y1 - y0) of the first text line of the page whose box holds the
// cell's centre; 0 when no line does or the context has none.
int LineHeightOfCell(const RecognizerContext* context, const CharCell* cell);

// Box and count of the glyph's ink, its 0 pixels (count 0 when empty).
GlyphInk MeasureGlyphInk(const GlyphImage* glyph);

// Whether the ink has a letter's height against the line (0: unknown, false)
// and a stroke's fill: enough rows and columns, neither blob nor scatter.
bool InkReadsAsLetter(const GlyphInk& ink, int lineHeight);

// ReadAsMarkOnly on the glyph's height, and for a small glyph it lets
// through, true again unless its ink reads as a letter.
bool ReadGlyphAsMarkOnly(const GlyphImage* glyph, int lineHeight);

}  // namespace engine
