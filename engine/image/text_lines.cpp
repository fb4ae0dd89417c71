// text_lines.cpp: text lines of the binarised blocks as runs of character
// boxes.
//
//   FindTextLines         the line finder: candidates, deslanting, cleaning,
//                         pieces, cutting and grouping of every line
//   FindCandidateBoxes    one candidate box per block
//   SplitCandidateBoxes   candidates cut at blank rows or columns
//   ResetLineSet          clear the LineSet before a line finding
//
// Boxes are in region coordinates; a block's image is read in local
// coordinates (x - curBlockX0, y - curBlockY0). The block images keep the
// cleaning, deslanting and erasures made here.

#include "engine/image/text_lines.h"

#include "engine/image/box_lookup.h"
#include "engine/image/box_slant.h"
#include "engine/image/char_boxes.h"
#include "engine/image/ink_tighten.h"
#include "engine/image/layout_records.h"
#include "engine/image/line_cuts.h"
#include "engine/image/line_pieces.h"
#include "engine/image/row_entries.h"
#include "engine/image/text_size_floor.h"
#include "engine/image/box_noise.h"

namespace engine {

namespace {

constexpr int kOrdinaryTextFloor = 16;  // rows of ink of 7-point print at the usual scale

TextBox Box(int x0, int x1, int y0, int y1) {
  return TextBox{static_cast<int16_t>(x0), static_cast<int16_t>(x1), static_cast<int16_t>(y0),
                 static_cast<int16_t>(y1)};
}

bool RowHasInk(const uint8_t* image, int w, int r, int c0, int c1) {
  const uint8_t* row = image + static_cast<int64_t>(r) * w;
  for (int c = c0; c < c1; ++c)
    if (row[c] == 0) return true;
  return false;
}

// Inserts box at index at (later entries move one on); false when full.
bool InsertBox(LineSet* set, int at, const TextBox& box) {
  if (set->boxCount >= kMaxLineBoxes) return false;
  for (int i = set->boxCount; i > at; --i) {
    set->boxes[i] = set->boxes[i - 1];
    set->boxAlive[i] = set->boxAlive[i - 1];
  }
  set->boxes[at] = box;
  set->boxAlive[at] = 1;
  ++set->boxCount;
  return true;
}

void RemoveBox(LineSet* set, int at) {
  for (int i = at; i + 1 < set->boxCount; ++i) {
    set->boxes[i] = set->boxes[i + 1];
    set->boxAlive[i] = set->boxAlive[i + 1];
  }
  --set->boxCount;
}

// The blank rows t and b around the ink of a w x h block image (note 1 of
// FindCandidateBoxes): in a block wider than high, a speck in the top 13 rows
// (or bottom 11) that a blank row separates from the text is left out.
void InkRows(const uint8_t* image, int w, int h, int* top, int* bottom) {
  auto ink = [&](int r) { return RowHasInk(image, w, r, 0, w); };
  int t = 0;
  if (w >= h + 1) {
    for (int r = 0; r <= 12 && r < h; ++r)
      if (!ink(r)) t = r;
  }
  while (t + 1 <= h - 1 && !ink(t + 1)) ++t;
  int b = h;
  if (w >= h + 1) {
    for (int r = h - 11 < 0 ? 0 : h - 11; r <= h - 1; ++r) {
      if (!ink(r)) {
        b = r;
        break;
      }
    }
  }
  while (b - 1 >= 0 && !ink(b - 1)) --b;
  *top = t;
  *bottom = b;
}

}  // namespace

void ResetLineSet(LineSet* set) {
  if (set == nullptr) return;
  set->boxCount = 0;
  set->wordCount = 0;
  set->piecesUsed = 0;
  set->nextPiece = set->piecePool;
  set->textFloor = kOrdinaryTextFloor;
  for (int i = 0; i < kWordBoxStartSlots; ++i) set->wordBoxStart[i] = 0;
}

/*
 * FindCandidateBoxes
 *   context  block part: blocks; curBlockX0/Y0/Width/Height are set per block
 *   set      candidates are appended from entry 0
 * Returns the number of candidates; -5 for a missing argument.
 * Notes:
 *   1. In a block wider than high, a speck in the top 13 rows (or bottom 11)
 *      that a blank row separates from the text is left out.
 *   2. t and b are the blank rows around the ink: a block needs more than 24
 *      columns and more rows of ink (b - t - 1) than the page's floor
 *      (TextHeightFloor of the blocks' ink heights: 16 at the usual scale,
 *      down to 12 where the page's print is small).
 *   3. The box's left edge is the blank column before the first inked one
 *      (the block's first column when the ink starts there), so that the
 *      whole first character lies inside the exclusive box.
 */
int FindCandidateBoxes(RecognizerContext* context, LineSet* set) {
  if (context == nullptr || set == nullptr || set->boxes == nullptr || set->boxAlive == nullptr) return -5;
  set->boxCount = 0;
  int n = context->blockCount;
  if (n < 0 || n > kTextBlockSlots) n = 0;
  // The blank rows around each block's ink (t, b), then the page's floor.
  int tops[kTextBlockSlots];
  int bottoms[kTextBlockSlots];
  int heights[kTextBlockSlots];
  int measured = 0;
  for (int i = 0; i < n; ++i) {
    tops[i] = bottoms[i] = -1;
    const TextBlock* block = context->blocks[i];
    if (block == nullptr || block->pixels == nullptr) continue;
    const int w = block->x1 - block->x0 - 1;
    const int h = block->y1 - block->y0 - 1;
    if (w < 1 || h < 1) continue;
    InkRows(block->pixels, w, h, &tops[i], &bottoms[i]);
    if (bottoms[i] - tops[i] - 1 > 0) heights[measured++] = bottoms[i] - tops[i] - 1;
  }
  const int floor = TextHeightFloor(heights, measured, kOrdinaryTextFloor);  // 2
  set->textFloor = floor;
  for (int i = 0; i < n; ++i) {
    if (tops[i] < 0) continue;
    const TextBlock* block = context->blocks[i];
    const int w = block->x1 - block->x0 - 1;
    const int h = block->y1 - block->y0 - 1;
    context->curBlockX0 = block->x0;
    context->curBlockY0 = block->y0;
    context->curBlockWidth = w;
    context->curBlockHeight = h;
    const uint8_t* image = block->pixels;
    const int t = tops[i];
    const int b = bottoms[i];
    if (b - t - 1 <= floor) continue;
    int c0 = -1, c1 = -1;
    for (int r = t + 1; r <= b - 1; ++r) {
      const uint8_t* row = image + static_cast<int64_t>(r) * w;
      for (int c = 0; c < w; ++c) {
        if (row[c] != 0) continue;
        if (c0 < 0 || c < c0) c0 = c;
        if (c > c1) c1 = c;
      }
    }
    if (c0 < 0 || c1 + 1 - c0 <= 24) continue;
    if (set->boxCount >= kMaxLineBoxes) break;
    const int left = c0 > 0 ? c0 - 1 : 0;
    set->boxes[set->boxCount] = Box(block->x0 + left, block->x0 + c1 + 1, block->y0 + t, block->y0 + b);
    set->boxAlive[set->boxCount] = 1;
    ++set->boxCount;
  }
  return set->boxCount;
}

/*
 * SplitCandidateBoxes
 *   context  block part
 *   set      candidates are split in place; parts are inserted after them
 * Returns 0 with fewer than two candidates, else 1.
 * Notes:
 *   1. A wide box is cut at rows unless short vertical boxes above it cover
 *      its columns (then it is a row of column heads and is cut at columns);
 *      a tall box is cut at columns unless horizontal boxes beside it cover
 *      its rows.
 *   2. A cut is a line that no stroke crosses (no ink in three neighbouring
 *      lines at one place), searched from 24 pixels inside the far end: the
 *      lower (right) part stays, the other part is inserted after it and is
 *      visited in its turn. A part cut at rows is kept when its ink is higher
 *      than the page's floor (LineSet::textFloor), as a block's must be: a
 *      fixed 24 rows dropped the last line of a block of small print.
 *   3. Parts are inserted only while the list has room: a full list leaves
 *      the box uncut.
 */
int SplitCandidateBoxes(RecognizerContext* context, LineSet* set) {
  if (context == nullptr || set == nullptr) return 0;
  if (set->boxCount < 2) return 0;
  for (int j = 0; j < set->boxCount; ++j) {
    if (FindBlockOfBox(context, &set->boxes[j]) != 1) continue;
    const uint8_t* image = context->curBlockImage;
    const int W = context->curBlockWidth;
    const int bx = context->curBlockX0;
    const int by = context->curBlockY0;
    const TextBox rb = set->boxes[j];
    const int x0 = rb.x0 - bx, x1 = rb.x1 - bx, y0 = rb.y0 - by, y1 = rb.y1 - by;
    const int w = x1 - x0;
    const int h = y1 - y0;
    auto px = [&](int x, int y) { return image[static_cast<int64_t>(y) * W + x] == 0; };

    bool byRow;
    if (w < h) {
      bool covered = false;
      if (w < 144 && h < 960) {
        int lo = 0, hi = rb.y0;
        bool any = false;
        for (int k = 0; k < set->boxCount; ++k) {
          const TextBox& o = set->boxes[k];
          if (k == j || o.x1 - o.x0 <= o.y1 - o.y0) continue;
          if (!(o.y0 < rb.y1 && rb.y0 < o.y1)) continue;
          const int gap = o.x0 - rb.x1;
          if (gap < 0 || gap >= w) continue;
          if (!any || o.y0 < lo) lo = o.y0;
          if (o.y1 > hi) hi = o.y1;
          any = true;
        }
        covered = any && 4 * (lo - rb.y0) <= h && 4 * (rb.y1 - hi) <= h;
      }
      byRow = covered;
    } else {
      bool covered = false;
      if (h < 144 && w < 960) {
        int lo = 0, hi = rb.x0;
        bool any = false;
        for (int k = 0; k < set->boxCount; ++k) {
          const TextBox& o = set->boxes[k];
          if (k == j || o.x1 - o.x0 > o.y1 - o.y0) continue;
          if (!(o.x0 < rb.x1 && rb.x0 < o.x1)) continue;
          const int gap = rb.y0 - o.y1;
          if (gap < 0 || gap >= h) continue;
          if (!any || o.x0 < lo) lo = o.x0;
          if (o.x1 > hi) hi = o.x1;
          any = true;
        }
        covered = any && 4 * (lo - rb.x0) <= w && 4 * (rb.x1 - hi) <= w;
      }
      byRow = !covered;
    }

    if (!byRow) {
      int cut = -1;
      for (int c = x1 - 24; c >= x0 + 24; --c) {
        if (c - 1 < 0 || c + 1 >= W) continue;
        bool crossed = false;
        int inkPrev = 0, inkHere = 0;
        for (int r = y0 + 1; r <= y1 - 1; ++r) {
          if (px(c - 1, r) && px(c, r) && px(c + 1, r)) {
            crossed = true;
            break;
          }
          inkPrev += px(c - 1, r);
          inkHere += px(c, r);
        }
        if (crossed) continue;
        cut = inkPrev < inkHere ? c - 1 : c;
        break;
      }
      if (cut < 0) continue;
      TextBox leftPart = rb;
      leftPart.x1 = static_cast<int16_t>(cut + bx);
      if (!InsertBox(set, j + 1, leftPart)) continue;
      set->boxes[j].x0 = static_cast<int16_t>(cut + bx);
      TightenBox(context, &set->boxes[j]);
      TightenBox(context, &set->boxes[j + 1]);
    } else {
      int cut = -1;
      for (int r = y1 - 24; r >= y0 + 2; --r) {
        if (r - 1 < 0 || r + 1 >= context->curBlockHeight) continue;
        bool crossed = false;
        int inkPrev = 0, inkHere = 0;
        for (int c = x0 + 1; c <= x1 - 1; ++c) {
          if (px(c, r - 1) && px(c, r) && px(c, r + 1)) {
            crossed = true;
            break;
          }
          inkPrev += px(c, r - 1);
          inkHere += px(c, r);
        }
        if (crossed) continue;
        cut = inkPrev < inkHere ? r - 1 : r;
        break;
      }
      if (cut < 0) continue;
      TextBox upper = rb;
      upper.y1 = static_cast<int16_t>(cut + by);
      if (!InsertBox(set, j + 1, upper)) continue;
      set->boxes[j].y0 = static_cast<int16_t>(cut + by);
      TightenBox(context, &set->boxes[j]);
      TightenBox(context, &set->boxes[j + 1]);
      // The part left over is a line when its ink is as high as a block's
      // must be (the page's floor); under it, a sliver of the cut.
      if (set->boxes[j + 1].y1 - set->boxes[j + 1].y0 <= set->textFloor) RemoveBox(set, j + 1);
    }
  }
  return 1;
}

namespace {

// Steps 7 to 11 for the boxes [m0, boxCount) of one sub-line of candidate i.
// Returns -1 when the words pass 100, else the number of runs counted (0/1).
int GroupRun(RecognizerContext* context, LineSet* set, int i, int m0, int v, bool tallWide) {
  // 7. Filter flat boxes, tighten, pack.
  int k = 0;
  int n = m0;
  for (int b = m0; b < set->boxCount; ++b) {
    TextBox box = set->boxes[b];
    const int w = box.x1 - box.x0;
    const int h = box.y1 - box.y0;
    if ((12 * h < w && h > 3) || 16 * h < w) continue;
    TightenBox(context, &box);
    if (box.y0 == box.y1) continue;
    // A small mark is low for the line too: in small print every letter is
    // under 13 rows, but only marks are under half the line's height.
    const int lineHeight = set->boxes[i].y1 - set->boxes[i].y0;
    if (box.y1 - box.y0 < 13 && 2 * (box.y1 - box.y0) < lineHeight) ++k;
    set->boxes[n] = box;
    set->boxAlive[n] = 1;
    ++n;
  }
  set->boxCount = n;
  const int survivors = n - m0;
  // 8. Too many small marks: not text.
  if (survivors > 10 && survivors / 3 < k) return 0;
  // 9. Stacked parts.
  set->wordBoxStart[100] = set->wordBoxStart[101] = set->wordBoxStart[102] = m0;
  if (survivors <= 0 || survivors >= 80) return 0;
  bool split = false;
  if (v == 1 && survivors > 3 && tallWide) split = SplitStackedLinePart(context, set, i) == 1;
  // A word past the 100th has no slot: the line finding fails before it.
  if (set->wordCount >= kTextWordSlots) return -1;
  if (!split) {
    // 10. Unsplit run.
    if (GroupLineBoxes(set, m0, set->boxCount) < 1) {
      set->boxCount = m0;
      return 0;
    }
    if (SplitWordByHeight(set) == -1) return -1;
    return 1;
  }
  // 11. Split run: three parts [m0, D), [D, C), [C, boxCount).
  const int D = set->wordBoxStart[101];
  const int C = set->wordBoxStart[102];
  const int end = set->boxCount;
  if (!(m0 <= D && D <= C && C <= end)) {
    set->boxCount = m0;
    return 0;
  }
  const TextBox firstOfFirst = set->boxes[m0];
  const TextBox lastOfFirst = set->boxes[D > m0 ? D - 1 : m0];
  const TextBox firstOfSecond = set->boxes[D < end ? D : m0];
  const TextBox lastOfSecond = set->boxes[C > D ? C - 1 : m0];
  if (D - m0 < 1 || D - m0 > kMaxRunBoxes || GroupLineBoxes(set, m0, D) < 1) {
    set->boxCount = m0;
    return 0;
  }
  const int firstWord = set->wordCount;
  ++set->wordCount;
  auto join = [&](int into, int from) {
    TextWord* a = &set->words[into];
    const TextWord* b = &set->words[from];
    for (int p = 0; p < b->pieceCount; ++p) a->pieces[a->pieceCount++] = b->pieces[p];
    a->y0 = b->y0 < a->y0 ? b->y0 : a->y0;
    if (b->x0 < a->x0) a->x0 = b->x0;
    if (b->x1 > a->x1) a->x1 = b->x1;
    if (b->y1 > a->y1) a->y1 = b->y1;
    set->wordBoxStart[into + 1] = set->wordBoxStart[from + 1];
    --set->wordCount;
  };
  int lastWord = firstWord;
  if (C > D) {
    if (set->wordCount >= kTextWordSlots) return -1;
    if (C - D > kMaxRunBoxes || GroupLineBoxes(set, D, C) < 1) {
      set->boxCount = m0;
      return 1;
    }
    const int second = set->wordCount;
    ++set->wordCount;
    if (firstOfFirst.y0 >= firstOfSecond.y1 &&
        set->words[firstWord].pieceCount + set->words[second].pieceCount <= kPiecesPerWord - 1) {
      join(firstWord, second);
    } else {
      lastWord = second;
    }
  }
  if (end > C) {
    if (set->wordCount >= kTextWordSlots) return -1;
    if (end - C > kMaxRunBoxes || GroupLineBoxes(set, C, end) < 1) {
      set->boxCount = m0;
      return 1;
    }
    const int third = set->wordCount;
    ++set->wordCount;
    if (C > D && lastOfFirst.y0 >= lastOfSecond.y1 &&
        set->words[lastWord].pieceCount + set->words[third].pieceCount <= kPiecesPerWord - 1) {
      join(lastWord, third);
    }
  }
  if (set->wordCount > kTextWordSlots) return -1;
  return 1;
}

}  // namespace

/*
 * FindTextLines
 *   context  block part: blocks (binary images), pieceGrid, charSegments,
 *            slantHistograms and the current-block fields are used
 *   set      the LineSet, reset by the caller
 * Returns 1 when at least two runs were grouped and more than half the number
 * of candidates; -1 otherwise (also with fewer than two candidates, or more
 * than 100 words); -5 for a missing argument.
 * Notes:
 *   1. Only the candidates (the boxes before the first character box) are
 *      taken as lines; a candidate without a containing block, whose slant
 *      check or piece split fails, or that yields no usable boxes is skipped.
 *   2. A run whose boxes are mostly small marks (more than a third lower than
 *      13 pixels and than half the candidate's height) is noise or a dotted
 *      line, left ungrouped; the letters of a line of small print, all under
 *      13 rows, are no marks.
 *   3. A run that does not become a word gives its boxes back (boxCount
 *      returns to where the run began).
 *   4. Every word added is tested against the 100 slots before it is
 *      written (GroupLineBoxes, SplitWordByHeight, SplitRowEntries); a failed
 *      cut leaves its boxes in the list but the cut's sub-line is skipped.
 *   5. Two entries set side by side on one row ("Tel: ..." and "Fax: ...")
 *      are split into two words (SplitRowEntries), so that each becomes a
 *      field of its own.
 */
int FindTextLines(RecognizerContext* context, LineSet* set) {
  if (context == nullptr || set == nullptr || set->boxes == nullptr || set->boxAlive == nullptr ||
      set->words == nullptr || set->acceptedBoxes == nullptr || set->groupBoxes == nullptr)
    return -5;
  if (FindCandidateBoxes(context, set) < 0) return -1;
  if (SplitCandidateBoxes(context, set) == 0) return -1;
  const int N = set->boxCount;
  set->wordCount = 0;
  set->wordBoxStart[0] = 0;
  int runs = 0;
  for (int i = 0; i < N; ++i) {
    if (FindBlockOfBox(context, &set->boxes[i]) != 1) continue;
    const int bx = context->curBlockX0;
    const int by = context->curBlockY0;
    TextBox local = set->boxes[i];
    local.x0 = static_cast<int16_t>(local.x0 - bx);
    local.x1 = static_cast<int16_t>(local.x1 - bx);
    local.y0 = static_cast<int16_t>(local.y0 - by);
    local.y1 = static_cast<int16_t>(local.y1 - by);
    int w = local.x1 - local.x0;
    int h = local.y1 - local.y0;
    if (2 * h < w && CorrectBoxSlant(context, &local) < 0) continue;
    CleanBoxNoise(context->curBlockImage, context->curBlockWidth, context->curBlockHeight, local);
    set->boxes[i] = TextBox{static_cast<int16_t>(local.x0 + bx), static_cast<int16_t>(local.x1 + bx),
                            static_cast<int16_t>(local.y0 + by), static_cast<int16_t>(local.y1 + by)};
    if (SplitLineIntoPieces(context, &local) < 0) continue;
    w = local.x1 - local.x0;
    h = local.y1 - local.y0;
    const bool horizontal = h - 1 < w;
    const int v = horizontal ? context->pieceGrid.gridRows : context->pieceGrid.gridColumns;
    set->boxAlive[i] = 0;
    const bool tallWide = h > 61 && 2 * (h - 1) < w - 1;
    for (int j = 0; j < v && j < kMaxSubLines; ++j) {
      const int m0 = set->boxCount;
      const int r = horizontal ? CutLineIntoCharBoxes(context, set, v == 1 ? i : j)
                               : CutColumnIntoCharBoxes(context, set, j);
      if (r < 0) continue;
      const int n = set->boxCount;
      if (n <= m0) continue;
      const int span = horizontal ? set->boxes[n - 1].x1 - set->boxes[m0].x0 : set->boxes[m0].y1 - set->boxes[n - 1].y0;
      if (span < 25) continue;
      const int wordsBefore = set->wordCount;
      const int counted = GroupRun(context, set, i, m0, v, tallWide);
      if (counted < 0) return -1;
      if (SplitRowEntries(set, wordsBefore) < 0) return -1;
      runs += counted;
    }
  }
  return (runs >= 2 && 2 * runs > N) ? 1 : -1;
}

}  // namespace engine
