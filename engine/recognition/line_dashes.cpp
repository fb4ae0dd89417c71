// Dashes recovered between the cells of a line entry.
//
//   Finding
//     int   FindDashBetween()
//   Entries
//     int   RecoverLineDashes()
//
// The character cutting drops every segment at most 16 pixels high and more
// than twice as wide as high as a stroke that is no character. A hyphen in a
// phone number, a domain name or a label (0571-9123522, guangyuan-ad.com,
// e-mail) is such a segment in many fonts at card sizes: its ink stays in the
// block image, alone in the gap between the cells of its neighbours, and is
// found again here.

#include "engine/recognition/line_dashes.h"

#include "engine/core/text_vocabulary.h"
#include "engine/core/work_buffer.h"
#include "engine/image/box_lookup.h"
#include "engine/recognition/line_table.h"

namespace engine {

namespace {

int DashMin(int a, int b) { return a < b ? a : b; }
int DashMax(int a, int b) { return a > b ? a : b; }

// Ink at (x, y) of the current block, in region coordinates; paper outside.
bool Ink(const RecognizerContext* context, int x, int y) {
  const int bx = x - context->curBlockX0;
  const int by = y - context->curBlockY0;
  if (bx < 0 || by < 0 || bx >= context->curBlockWidth || by >= context->curBlockHeight) return false;
  return context->curBlockImage[static_cast<long>(by) * context->curBlockWidth + bx] == 0;
}

}  // namespace

/*
 * FindDashBetween
 *   context  current block: curBlockImage and its offset and size
 *   a, b     neighbouring cells, a left of b
 *   dash     receives the dash's exclusive box (code and confidence unset)
 * Returns 1 for a dash, 0 otherwise (no current image, overlapping or
 * unaligned cells, no ink or other ink in the gap).
 * Notes:
 *   1. The gap is the columns strictly between the two boxes (a box is
 *      exclusive, so its edge columns hold none of its own ink) over the
 *      rows of both cells; every ink pixel there is bounded together: a
 *      speck beside the bar, or part of a slash or bracket, makes the bound
 *      too tall or too sparse to pass.
 *   2. The bar must be flat (at least twice as wide as high, at most a
 *      quarter of the neighbours' height plus one), solid (three fifths of
 *      its bound inked), at least a fifth of that height long and no longer
 *      than it: a dot is square, a rule is long.
 *   3. Its top lies below the upper quarter of the neighbours and its lowest
 *      row at least two rows above their lowest ink: an underscore or a
 *      baseline rule sits on the base, an overbar or an accent at the top.
 *      Fonts set the hyphen at mid digit height and at mid small-letter
 *      height, the latter low against ascenders, so only these bands are
 *      held.
 */
int FindDashBetween(const RecognizerContext* context, const CharCell& a, const CharCell& b, CharCell* dash) {
  if (context == nullptr || dash == nullptr || context->curBlockImage == nullptr) return 0;
  const int gx0 = a.x1 + 1;
  const int gx1 = b.x0 - 1;  // inclusive
  if (gx1 - gx0 + 1 < 3) return 0;
  const int top = DashMin(a.y0, b.y0) + 1;
  const int bottom = DashMax(a.y1, b.y1) - 1;  // inclusive
  if (DashMax(a.y0, b.y0) >= DashMin(a.y1, b.y1)) return 0;
  const int span = bottom - top + 1;
  if (span < 8) return 0;

  int x0 = gx1 + 1, x1 = gx0 - 1, y0 = bottom + 1, y1 = top - 1, ink = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = gx0; x <= gx1; ++x) {
      if (!Ink(context, x, y)) continue;
      ++ink;
      x0 = DashMin(x0, x);
      x1 = DashMax(x1, x);
      y0 = DashMin(y0, y);
      y1 = DashMax(y1, y);
    }
  }
  if (ink == 0) return 0;
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  if (w < 2 * h || w < DashMax(3, span / 5) || w > span) return 0;
  if (h > span / 4 + 1) return 0;
  if (5 * ink < 3 * w * h) return 0;
  if (y0 < top + span / 4 || y1 > bottom - 2) return 0;

  *dash = CharCell{};
  dash->x0 = static_cast<int16_t>(x0 - 1);
  dash->x1 = static_cast<int16_t>(x1 + 1);
  dash->y0 = static_cast<int16_t>(y0 - 1);
  dash->y1 = static_cast<int16_t>(y1 + 1);
  return 1;
}

/*
 * RecoverLineDashes
 *   context  block part: cells, cellCount, lineTable, the blocks
 *   word     the TextWord whose pieces hold cells first .. end - 1
 *   first    the entry's first cell
 *   end      one past its last cell
 * Returns the dashes inserted; -1 for a missing argument or a range outside
 * the cells in use.
 * Notes:
 *   1. Only a gap between two Latin letters or digits is searched: a dash
 *      between Chinese characters is a different mark, and one beside a
 *      colon or a dot is no hyphen.
 *   2. The gaps are walked from the right, so an insertion moves no cell
 *      still to be visited.
 *   3. The dash joins the piece of its left neighbour, which keeps a
 *      piece's cells consecutive, and the word's pieces are numbered anew
 *      from first (the block pass's splits leave first cells of later words
 *      stale until it renumbers them). A full piece leaves its gap as it is;
 *      the walk stops before the block would hold more than 599 cells, the
 *      most a first pass keeps.
 */
int RecoverLineDashes(RecognizerContext* context, TextWord* word, int first, int end) {
  if (context == nullptr || word == nullptr || context->cells == nullptr) return -1;
  if (first < 0 || end > context->cellCount || first > end) return -1;
  int inserted = 0;
  for (int i = end - 2; i >= first; --i) {
    const CharCell a = context->cells[i];
    const CharCell b = context->cells[i + 1];
    if (!IsLatinOrDigit(a.code[0]) || !IsLatinOrDigit(b.code[0])) continue;
    const TextBox gap{a.x0, b.x1, static_cast<int16_t>(DashMin(a.y0, b.y0)), static_cast<int16_t>(DashMax(a.y1, b.y1))};
    if (FindBlockOfBox(context, &gap) != 1) continue;
    CharCell dash{};
    if (FindDashBetween(context, a, b, &dash) != 1) continue;

    // The piece holding cell i, counted from the entry's first cell.
    const int pieces = DashMin(word->pieceCount, kPiecesPerWord);
    WordPiece* owner = nullptr;
    for (int k = 0, at = first; k < pieces && owner == nullptr; ++k) {
      WordPiece* p = word->pieces[k];
      if (p == nullptr) continue;
      if (i >= at && i < at + p->charCount) owner = p;
      at += DashMax(p->charCount, 0);
    }
    if (owner == nullptr || owner->charCount >= kBoxesPerPiece) continue;
    if (context->cellCount >= kCellInsertLimit - 1 || InsertCharCell(context, i) != 1) break;
    CharCell& c = context->cells[i + 1];
    c = dash;
    c.code[0] = '-';
    c.count = 1;
    c.confidence = kRecoveredDashConfidence;
    ++owner->charCount;
    for (int k = 0, at = first; k < pieces; ++k) {
      WordPiece* p = word->pieces[k];
      if (p == nullptr) continue;
      p->firstCell = at;
      at += DashMax(p->charCount, 0);
    }
    ++inserted;
  }
  return inserted;
}

}  // namespace engine
