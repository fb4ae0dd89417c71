// Page layout analysis.
//
//   Entry            AnalyzeLayout
//   Text region      FindTextRegion
//   Blocks           SegmentTextBlocks
//
// The layout reads the reduced binary page (0 ink, 255 paper, 128 outside the
// page after the small-angle rotation). It first finds the rectangle inside the
// card's margins that holds the print, then cuts it into blocks with the X-Y cut
// passes, sorts, cleans and writes them as TextBlocks.
#include "engine/image/layout.h"

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/image/block_order.h"
#include "engine/image/layout_lines.h"
#include "engine/image/line_records.h"
#include "engine/image/xy_cut.h"

namespace engine {

namespace {

// The line records are laid out behind the full-resolution page at this stride.
static_assert(sizeof(TextLine) <= kTextLineRecordBytes, "a TextLine fits its slot behind the page");
static_assert(alignof(TextLine) <= 8, "line records are 8-byte aligned");

// Largest page side the layout accepts: boxes are 16-bit and the run images
// triple the page.
constexpr int kMaxLayoutSide = 8192;
// A row crossing a line of characters meets this many runs of ink or more: a
// line of letters meets many, and a line of small print that the reduction
// merged into one bar is a closed outline whose rows inside meet its two ends
// (a thin rule's outline is erased by the edge clean-up, and a speck is too
// low to have three such rows); a narrowing of the margin holding
// kTextLineRows such rows is print, however few rows it spans.
constexpr int kTextRowRuns = 2;
constexpr int kTextLineRows = 3;

int Pixel(const LayoutWorkspace* ws, int x, int y) {
  if (x < 0 || y < 0 || x >= ws->width || y >= ws->height) return 255;
  return ws->page[y * ws->width + x];
}

// Longest paper stretch of row y: leading ink from column first is skipped (up
// to column last + 1), then over the columns p .. last every ink pixel closes a
// stretch from the previous one; the trailing stretch counts its non-ink pixels.
// The earliest of equal stretches wins.
void PaperRun(const LayoutWorkspace* ws, int y, int first, int last, int* length, int* start) {
  *length = 0;
  *start = 0;
  int p = first;
  while (p < last + 1 && Pixel(ws, p, y) == 0) ++p;
  if (Pixel(ws, p, y) == 0) return;
  int s = p;
  bool sawInk = false;
  for (int x = p; x <= last; ++x) {
    if (Pixel(ws, x, y) != 0) continue;
    if (x - s > *length) {
      *length = x - s;
      *start = s;
    }
    s = x;
    sawInk = true;
  }
  const int trailing = sawInk ? last - s : last - p + 1;
  if (trailing > *length) {
    *length = trailing;
    *start = s;
  }
}

// Runs of ink in row y over the columns first .. last, apart by two paper
// pixels or more.
int InkRuns(const LayoutWorkspace* ws, int y, int first, int last) {
  int runs = 0, gap = 2;
  for (int x = first; x <= last; ++x) {
    if (Pixel(ws, x, y) == 0) {
      if (gap >= 2) ++runs;
      gap = 0;
    } else {
      ++gap;
    }
  }
  return runs;
}

// Ink pixels of column c strictly between the region's top and bottom rows.
int ColumnInkCount(const LayoutWorkspace* ws, int c) {
  if (c < 0 || c >= ws->width) return 0;
  int n = 0;
  for (int y = ws->regionY0 + 1; y <= ws->regionY1 - 1; ++y) n += Pixel(ws, c, y) == 0 ? 1 : 0;
  return n;
}

// Rows strictly inside the region with ink in the columns a .. b.
int RowsWithInk(const LayoutWorkspace* ws, int a, int b) {
  int n = 0;
  for (int y = ws->regionY0 + 1; y <= ws->regionY1 - 1; ++y) {
    for (int x = a; x <= b; ++x) {
      if (Pixel(ws, x, y) == 0) {
        ++n;
        break;
      }
    }
  }
  return n;
}

bool RowInkFree(const LayoutWorkspace* ws, int y) {
  for (int x = ws->regionX0 + 1; x <= ws->regionX1 - 1; ++x) {
    if (Pixel(ws, x, y) == 0) return false;
  }
  return true;
}

// The margin search: walks rows from `from` in steps of `step` (1 down the page,
// -1 up it) until `limit`, and settles on the last wide paper row before the
// print begins. Returns whether the margin was found.
struct Margin {
  int row;
  int start;
  int length;
};

bool FindMargin(const LayoutWorkspace* ws, int from, int step, int limit, Margin* m) {
  const int W = ws->width;
  int d = 0, e = 0, f = 0;  // reference row: run start, run length, row
  int c = 0, g = 0;         // pending narrowing: its run start, smallest run since
  int textRows = 0;         // rows of the pending narrowing that cross a row of characters
  for (int i = from; step > 0 ? i < limit : i > limit; i += step) {
    int L, S;
    PaperRun(ws, i, 2, W - 3, &L, &S);
    const bool open = L > 2 * W / 3;
    const int since = step > 0 ? i - f : f - i;
    if (d > 0 && L < e - 2 && InkRuns(ws, i, 2, W - 3) >= kTextRowRuns) ++textRows;
    bool reference = false;
    if (open && d > 0) {
      if (L < e - 2) {
        if (c == 0) {
          c = S;
          g = L;
        } else if (since > 6) {
          *m = Margin{f, d, e};
          return true;
        } else if (L <= g + W / 12) {
          if (L < g) {
            c = S;
            g = L;
          }
        } else {
          reference = true;
        }
      } else {
        reference = true;
      }
    } else if (open) {
      reference = true;
    } else if (d > 0) {
      if (c == 0) {
        c = S;
        g = L;
      } else if (since > 6) {
        *m = Margin{f, d, e};
        return true;
      } else if (L < g) {
        c = S;
        g = L;
      }
    }
    if (reference) {
      // A narrowing that crossed a row of characters, however low (small
      // print set a few rows high in the reduced page), was print.
      if (c != 0 && textRows >= kTextLineRows) {
        *m = Margin{f, d, e};
        return true;
      }
      textRows = 0;
      c = 0;
      d = S;
      e = L;
      f = i;
    }
  }
  return false;
}

// The edge passes below take `inward`: 1 for the top (left) edge, -1 for the
// bottom (right) edge of the region.

// Shaves sparse specks off a side: where the 9 columns from 2 to 5 columns
// inside the edge hold ink in fewer than 2 rows, the edge moves 6 columns past
// the first of them. False when the region becomes narrower than 80 columns.
bool ShaveSparseColumns(LayoutWorkspace* ws, int inward, int* edge) {
  const int from = *edge;
  for (int i = 2; i < 6; ++i) {
    const int s = from + inward * i;
    const int ink = inward > 0 ? RowsWithInk(ws, s, s + 8) : RowsWithInk(ws, s - 8, s);
    if (ink < 2) {
      *edge = s + 6 * inward;
      if (ws->regionX1 - ws->regionX0 < 80) return false;
    }
  }
  return true;
}

// Shaves empty rows off the top or bottom: where three ink-free rows start 3 to
// 5 rows inside the edge, the edge moves to the third of them. False when the
// region becomes lower than 60 rows.
bool ShaveEmptyRows(LayoutWorkspace* ws, int inward, int* edge) {
  const int from = *edge;
  for (int i = 3; i < 6; ++i) {
    const int r = from + inward * i;
    if (RowInkFree(ws, r) && RowInkFree(ws, r + inward) && RowInkFree(ws, r + 2 * inward)) {
      *edge = r + 2 * inward;
      if (ws->regionY1 - ws->regionY0 < 60) return false;
    }
  }
  return true;
}

// Moves the top or bottom edge outward, over at most 6 rows and never onto the
// page's first or last row, to the row with the longest paper run between the
// region's columns; a run of `whole` columns ends the search. *runLength
// receives the chosen row's run.
void MoveEdgeToOpenRow(LayoutWorkspace* ws, int inward, int whole, int* edge, int* runLength) {
  const int from = *edge;
  for (int r = from; r != from - 7 * inward && (inward > 0 ? r >= 1 : r < ws->height - 1); r -= inward) {
    int L, S;
    PaperRun(ws, r, ws->regionX0 + 1, ws->regionX1 - 1, &L, &S);
    if (r == from) {
      *runLength = L;
    } else if (L > *runLength) {
      *edge = r;
      *runLength = L;
    }
    if (L >= whole) break;
  }
}

}  // namespace

/*
 * AnalyzeLayout
 *   page: the reduced binary page (possibly rotated), W x H, followed by the
 *         layout's scratch
 *   W, H: page size
 *   ctx:  the block part; receives the region, the TextBlocks and their count
 * Returns 1; -5 for a missing page or context; -1 when the page size is not
 * usable or a step fails.
 */
int AnalyzeLayout(uint8_t* page, int W, int H, RecognizerContext* ctx) {
  if (page == nullptr || ctx == nullptr) return -5;
  LayoutWorkspace* ws = &ctx->layout;
  ws->page = page;
  ws->regionX0 = ws->regionX1 = ws->regionY0 = ws->regionY1 = 0;
  ws->marginRunStart0 = ws->marginRunLength0 = 0;
  ws->marginRunStart1 = ws->marginRunLength1 = 0;
  ws->droppedLineStacks = 0;
  ws->width = W;
  ws->height = H;
  if (W <= 0 || H <= 0 || W > kMaxLayoutSide || H > kMaxLayoutSide) return -1;
  int r = FindTextRegion(ws, ctx);
  if (r < 0) return r;
  r = SegmentTextBlocks(ws, ctx);
  if (r < 0) return r;
  return 1;
}

/*
 * FindTextRegion
 *   ws:  the workspace with the page and its size
 *   ctx: receives the region on success
 * Returns 1, or -1 when no top or bottom margin is found, the region is 59 rows
 * high or less or 79 columns wide or less at any check, or no near-empty column
 * lies right of the print.
 * Notes:
 *   1. A margin row is open: its longest paper run spans more than two thirds of
 *      the page. The search keeps the last open row as reference and ends when
 *      the run has stayed narrower for more than 6 rows: the print has begun.
 *      Short dips (a thin rule, a speck) do not end it; a dip whose rows cross
 *      a line of characters in three rows or more does: rows meeting many
 *      runs of ink, or the two ends of a line of small print merged into one
 *      outline (a card's last contact lines, a few rows each, were taken for
 *      dips and left outside the region).
 *   2. The columns come from the margin runs, then move to the first and last
 *      columns with real ink (two pixels or more). Print left of the left
 *      column but right of where the other margin's run starts lies on the
 *      card's paper too (a speck shortened one run): the region reaches out to
 *      take it in.
 *   3. Sparse columns of specks at the sides and empty rows at the top and bottom
 *      are shaved off; the top and bottom then move to the emptiest row nearby.
 */
int FindTextRegion(LayoutWorkspace* ws, RecognizerContext* ctx) {
  if (ws == nullptr || ws->page == nullptr) return -5;
  const int W = ws->width;
  const int H = ws->height;
  if (H < 4) return -1;
  Margin top, bottom;
  if (!FindMargin(ws, 1, 1, H / 2, &top)) return -1;
  ws->regionY0 = top.row;
  ws->marginRunStart0 = top.start;
  ws->marginRunLength0 = top.length;
  if (!FindMargin(ws, H - 2, -1, H / 4, &bottom)) return -1;
  ws->regionY1 = bottom.row;
  ws->marginRunStart1 = bottom.start;
  ws->marginRunLength1 = bottom.length;
  if (ws->regionY1 - ws->regionY0 <= 59) return -1;

  const int end0 = top.start + top.length;
  const int end1 = bottom.start + bottom.length;
  const int x0 = top.start < bottom.start ? top.start : bottom.start;
  const int x1 = end0 > end1 ? end0 : end1;
  const int smax = top.start > bottom.start ? top.start : bottom.start;
  const int emin = end0 < end1 ? end0 : end1;

  const int lowest = x0 - 21 >= 1 ? x0 - 21 : 1;
  if (ColumnInkCount(ws, smax + 7) < 2) {
    int c = smax + 8;
    while (c < emin && ColumnInkCount(ws, c) < 2) ++c;
    if (c >= emin) return -1;
    ws->regionX0 = c - 1;
    if (emin - ws->regionX0 < 80) return -1;
  } else {
    ws->regionX0 = lowest;
    for (int c = smax + 6; c >= lowest; --c) {
      if (ColumnInkCount(ws, c) < 2) {
        ws->regionX0 = c;
        break;
      }
    }
  }
  // Print further out on the card's paper (the other margin's run starts
  // there): a speck that shortened one margin's run must not cut it off.
  for (int c = x0 + 1; c < ws->regionX0; ++c) {
    if (ColumnInkCount(ws, c) < 2) continue;
    int g = c - 1;
    while (g > lowest && ColumnInkCount(ws, g) >= 2) --g;
    ws->regionX0 = g;
    break;
  }

  int c = x1 + 21 <= W - 1 ? x1 + 21 : W - 1;
  while (c >= emin - 7 && ColumnInkCount(ws, c) >= 2) --c;
  if (c < emin - 7) return -1;
  ws->regionX1 = x1;
  for (int d = c - 1; d > smax; --d) {
    if (ColumnInkCount(ws, d) >= 2) {
      ws->regionX1 = d + 1;
      break;
    }
  }
  if (ws->regionX1 - ws->regionX0 <= 79) return -1;

  if (!ShaveSparseColumns(ws, 1, &ws->regionX0) || !ShaveSparseColumns(ws, -1, &ws->regionX1)) return -1;

  const int whole = ws->regionX1 - 1 - ws->regionX0;
  if (!ShaveEmptyRows(ws, 1, &ws->regionY0)) return -1;
  MoveEdgeToOpenRow(ws, 1, whole, &ws->regionY0, &ws->marginRunLength0);
  if (!ShaveEmptyRows(ws, -1, &ws->regionY1)) return -1;
  MoveEdgeToOpenRow(ws, -1, whole, &ws->regionY1, &ws->marginRunLength1);

  if (ctx != nullptr) {
    ctx->region.x0 = static_cast<int16_t>(ws->regionX0);
    ctx->region.x1 = static_cast<int16_t>(ws->regionX1);
    ctx->region.y0 = static_cast<int16_t>(ws->regionY0);
    ctx->region.y1 = static_cast<int16_t>(ws->regionY1);
  }
  return 1;
}

namespace {

// Ink pixels strictly inside a box.
int64_t InkInside(const LayoutWorkspace* ws, int x0, int x1, int y0, int y1) {
  if (y0 + 1 >= y1) return 0;
  int64_t n = 0;
  for (int y = y0 + 1; y <= y1 - 1; ++y) {
    for (int x = x0 + 1; x <= x1 - 1; ++x) n += Pixel(ws, x, y) == 0 ? 1 : 0;
  }
  return n;
}

}  // namespace

/*
 * SegmentTextBlocks
 *   ws:  the workspace with the page and the region
 *   ctx: the block part
 * Returns 1; -5 for a missing page; -1 when the region is under 80 x 60, the
 * scratch does not fit, a fine pass fails, no block survives or the blocks hold
 * less than two thirds of the ink of their union.
 * Notes:
 *   1. The run images and the list lie behind the page; when the page lies in
 *      the engine's work buffer they must end before the full-resolution page,
 *      which block extraction reads after layout.
 *   2. The four coarse cuts go row-first on a landscape region, column-first on
 *      a portrait one; their failures are not checked (the list stays as the
 *      failed pass left it). The fine passes' failures end the layout.
 *   3. The blocks must cover the print: missing two thirds of it means the cut
 *      went wrong, and the attempt fails rather than lose text.
 */
int SegmentTextBlocks(LayoutWorkspace* ws, RecognizerContext* ctx) {
  if (ws == nullptr || ws->page == nullptr || ctx == nullptr) return -5;
  const int rw = ws->regionX1 - ws->regionX0;
  const int rh = ws->regionY1 - ws->regionY0;
  if (rw < 80 || rh < 60) return -1;
  const int W = ws->width;
  const int H = ws->height;
  const int64_t area = static_cast<int64_t>(W) * H;

  uint8_t* scratch = ws->page + area;
  uintptr_t listAddress = reinterpret_cast<uintptr_t>(scratch + 2 * area);
  listAddress = (listAddress + 3) & ~static_cast<uintptr_t>(3);
  const uint8_t* scratchEnd = reinterpret_cast<const uint8_t*>(listAddress) + sizeof(LayoutBlock) * kLayoutListEntries;
  if (ctx->work != nullptr && ws->page >= ctx->work && ws->page < ctx->work + kWorkBufferBytes) {
    const uint8_t* limit = ws->page < ctx->work + kFullPageOffset ? ctx->work + kFullPageOffset
                                                                   : ctx->work + kWorkBufferBytes;
    if (scratchEnd > limit) return -1;
  }
  ws->rowInkRun = scratch;
  ws->columnInkRun = scratch + area;
  ws->blocks = reinterpret_cast<LayoutBlock*>(listAddress);
  for (int64_t i = 0; i < 2 * area; ++i) scratch[i] = 0;
  BuildInkRuns(ws->page, ws);

  for (int i = 0; i < kTextBlockSlots; ++i) {
    ctx->blockRecords[i] = TextBlock{};
    ctx->blocks[i] = &ctx->blockRecords[i];
  }
  const int lineOffset = (ctx->workEnd + 7) & ~7;
  const bool linesFit = ctx->work != nullptr && ctx->workEnd >= 0 &&
                        static_cast<int64_t>(lineOffset) + kTextLineSlots * kTextLineRecordBytes <= kWorkBufferBytes;
  for (int i = 0; i < kTextLineSlots; ++i) {
    ctx->textLines[i] =
        linesFit ? reinterpret_cast<TextLine*>(ctx->work + lineOffset + i * kTextLineRecordBytes)
                 : nullptr;
  }

  for (int k = 0; k < kLayoutListEntries; ++k) {
    ws->blocks[k] = LayoutBlock{0, 0, 0, 0};
    ws->valid[k] = 0;
  }
  ws->blocks[0] = LayoutBlock{static_cast<int16_t>(ws->regionX0), static_cast<int16_t>(ws->regionX1),
                              static_cast<int16_t>(ws->regionY0), static_cast<int16_t>(ws->regionY1)};
  ws->valid[0] = 1;
  ws->blockCount = 1;

  if (rh > rw) {
    CutAtColumnGaps(ws);
    CutAtRowGaps(ws);
    CutAtColumnGaps(ws);
    CutAtRowGaps(ws);
  } else {
    CutAtRowGaps(ws);
    CutAtColumnGaps(ws);
    CutAtRowGaps(ws);
    CutAtColumnGaps(ws);
  }
  if (CutAlongWhitePaths(ws) < 0) return -1;
  if (CutIntoLines(ws) < 0) return -1;
  if (CutLinesIntoPieces(ws) < 0) return -1;
  if (CutIntoLines(ws) < 0) return -1;
  if (SplitSteppedBlocks(ws) < 0) return -1;
  if (CutIntoLines(ws) < 0) return -1;

  SortLayoutBlocks(ws->blocks, ws->blockCount);
  CleanBlocks(ws);
  const int r = EmitTextBlocks(ws->page, W, H, ctx);
  if (r < 0) return r;

  ctx->region.x0 = static_cast<int16_t>(ws->regionX0);
  ctx->region.x1 = static_cast<int16_t>(ws->regionX1);
  ctx->region.y0 = static_cast<int16_t>(ws->regionY0);
  ctx->region.y1 = static_cast<int16_t>(ws->regionY1);

  const int64_t inUnion = InkInside(ws, ws->regionX0, ws->regionX1, ws->regionY0, ws->regionY1);
  int64_t inBlocks = 0;
  for (int k = 0; k < ws->blockCount; ++k) {
    if (!ws->valid[k]) continue;
    const LayoutBlock& b = ws->blocks[k];
    inBlocks += InkInside(ws, b.x0, b.x1, b.y0, b.y1);
  }
  return inBlocks < (2 * inUnion) / 3 ? -1 : 1;
}

}  // namespace engine
