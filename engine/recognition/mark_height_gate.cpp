// mark_height_gate.cpp: which small glyphs are read as marks only.
//
//   ReadAsMarkOnly       glyph height against the line's height
//   LineHeightOfCell     the text line holding a cell
//   MeasureGlyphInk      ink extent and count of a glyph
//   InkReadsAsLetter     whether a small glyph's ink looks like a letter
//   ReadGlyphAsMarkOnly  the height gate, then the ink test

#include "engine/recognition/mark_height_gate.h"

#include "engine/image/line_records.h"
#include "engine/recognition/char_cells.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

namespace {

// A glyph at least this share (percent) of its line's height is a letter's
// height, not a mark's.
constexpr int kLetterShareOfLine = 50;
// Below this many rows a glyph stays a mark whatever its line.
constexpr int kLeastLetterRows = 6;
// A small glyph's ink rows must reach this share (percent) of its line: a
// letter's body, not a speck in a line-high cell.
constexpr int kLetterInkShareOfLine = 60;
// Ink share (percent) of the ink's box: above it a solid blob, below the
// lower one a scatter of specks; a letter's strokes lie between.
constexpr int kMostLetterFill = 75;
constexpr int kLeastLetterFill = 25;
// Fewest ink columns of a letter read by the shape classifier.
constexpr int kLeastLetterColumns = 2;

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

/*
 * MeasureGlyphInk
 *   glyph  the glyph (0 ink, 255 paper)
 * Returns the ink's box (first, last row and column) and pixel count; an
 * empty glyph has count 0 and an empty box.
 */
GlyphInk MeasureGlyphInk(const GlyphImage* glyph) {
  GlyphInk ink{};
  if (glyph == nullptr || glyph->pixels == nullptr) return ink;
  ink.top = glyph->height;
  ink.left = glyph->width;
  ink.bottom = ink.right = -1;
  for (int y = 0; y < glyph->height; ++y) {
    for (int x = 0; x < glyph->width; ++x) {
      if (glyph->pixels[y * glyph->width + x] != 0) continue;
      ++ink.count;
      if (y < ink.top) ink.top = y;
      if (y > ink.bottom) ink.bottom = y;
      if (x < ink.left) ink.left = x;
      if (x > ink.right) ink.right = x;
    }
  }
  return ink;
}

/*
 * InkReadsAsLetter
 *   ink         the glyph's ink (MeasureGlyphInk)
 *   lineHeight  rows of its text line, 0 when unknown
 * Returns true when the ink has a letter's height and stroke fill.
 * Notes:
 *   1. The cell of a speck on a small line is often cut to the line's height,
 *      so the cell passes the height gate while its ink is a few pixels: the
 *      ink's own rows must reach kLetterInkShareOfLine of the line and
 *      kLeastLetterRows (60 rather than the cell's 50 percent: at 50 the
 *      English tuning range kept a fax read as a telephone and a wrong post
 *      code; at 60 it lost none).
 *   2. A thin speck or rule (one column) and a solid blob (almost all of its
 *      box inked) are marks or noise; a scatter of specks fills too little.
 *      Letters' strokes fill between kLeastLetterFill and kMostLetterFill.
 */
bool InkReadsAsLetter(const GlyphInk& ink, int lineHeight) {
  if (ink.count <= 0 || lineHeight <= 0) return false;
  const int rows = ink.bottom - ink.top + 1, columns = ink.right - ink.left + 1;
  if (rows < kLeastLetterRows || columns < kLeastLetterColumns) return false;
  if (rows * 100 < lineHeight * kLetterInkShareOfLine) return false;
  const int fill = ink.count * 100 / (rows * columns);
  return fill >= kLeastLetterFill && fill <= kMostLetterFill;
}

/*
 * ReadGlyphAsMarkOnly
 *   glyph       the turned glyph
 *   lineHeight  rows of its text line, 0 when unknown
 * Returns true when the glyph goes to the mark classifier alone.
 * Notes:
 *   1. ReadAsMarkOnly on the glyph's height first; a small glyph it lets
 *      through reaches the letter classifier only when its ink reads as a
 *      letter (InkReadsAsLetter), so specks on small lines stay marks.
 */
bool ReadGlyphAsMarkOnly(const GlyphImage* glyph, int lineHeight) {
  if (glyph == nullptr) return false;
  if (ReadAsMarkOnly(glyph->height, lineHeight)) return true;
  if (glyph->height > kMarkGlyphMaxHeight) return false;
  return !InkReadsAsLetter(MeasureGlyphInk(glyph), lineHeight);
}

}  // namespace engine
