// mark_height_gate.cpp: which small glyphs are read as marks only.
//
//   ReadAsMarkOnly       glyph height against the line's height
//   LineHeightOfCell     the text line holding a cell

#include "engine/recognition/mark_height_gate.h"

#include "engine/image/line_records.h"
#include "engine/recognition/char_cells.h"

namespace engine {

namespace {

// A glyph at least this share (percent) of its line's height is a letter's
// height, not a mark's.
constexpr int kLetterShareOfLine = 50;
// Below this many rows a glyph stays a mark whatever its line.
constexpr int kLeastLetterRows = 6;

}  // namespace

/*
 * ReadAsMarkOnly
 *   glyphHeight  rows of the (turned) glyph
 *   lineHeight   rows of its text line, 0 when unknown
 * Returns true when the glyph goes to the mark classifier alone.
 * Notes:
 *   1. A glyph of kMarkGlyphMaxHeight rows or fewer was always a mark. Since
 *      line finding keeps small-print lines 12 to 16 rows high, their letters
 *      are that small too and were read as dots, dashes and commas.
 *   2. A mark is small against the letters of its own line: a dash, stop or
 *      comma is at most about a third of the line's height, a small letter
 *      about half of it or more. On a line of the usual size (32 rows or
 *      more) no glyph of 12 rows reaches that share, so those lines read as
 *      before.
 *   3. Below kLeastLetterRows rows the shape is too coarse for the letter
 *      classifier whatever the line.
 */
bool ReadAsMarkOnly(int glyphHeight, int lineHeight) {
  if (glyphHeight > kMarkGlyphMaxHeight) return false;
  if (glyphHeight < kLeastLetterRows || lineHeight <= 0) return true;
  return glyphHeight * 100 < lineHeight * kLetterShareOfLine;
}

/*
 * LineHeightOfCell
 *   context  the page's text lines
 *   cell     the cell, in page coordinates
 * Returns the height of the first line whose box holds the cell's centre,
 * 0 when none does.
 */
int LineHeightOfCell(const RecognizerContext* context, const CharCell* cell) {
  if (context == nullptr || cell == nullptr) return 0;
  const int cx = (cell->x0 + cell->x1) / 2, cy = (cell->y0 + cell->y1) / 2;
  for (int i = 0; i < context->textLineCount && i < kTextLineSlots; ++i) {
    const TextLine* line = context->textLines[i];
    if (line == nullptr) continue;
    if (cx >= line->x0 && cx <= line->x1 && cy >= line->y0 && cy <= line->y1) return line->y1 - line->y0;
  }
  return 0;
}

}  // namespace engine
