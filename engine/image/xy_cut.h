// X-Y cut of the layout: running ink counts, the coarse cut passes and the
// fitting of parts to their ink, plus the list and ink helpers every layout pass
// shares.
//
// A cut pass walks the list entries alive when it starts, replaces some of them
// by the parts it cuts them into (appended at the end of the list) and compacts
// the list at the end. Passes return 1, or -1 when a capacity is reached: a 100th
// gap or part, a write at list index 149, or more than 74 entries at the end.
#pragma once

#include <cstdint>

#include "engine/image/layout_records.h"

namespace engine {

// ---- Running ink counts ----

// Fills ws->rowInkRun and ws->columnInkRun from the page (0 is ink).
// REQUIRES: both run images hold width * height bytes and are cleared.
void BuildInkRuns(const uint8_t* page, LayoutWorkspace* ws);

// Ink of row y over the columns a+1 .. b: the difference of two run bytes read as
// unsigned numbers (negative after a wrap). Out-of-page reads count as 0.
int RowInk(const LayoutWorkspace* ws, int y, int a, int b);
// Ink of column x over the rows a+1 .. b, as RowInk.
int ColumnInk(const LayoutWorkspace* ws, int x, int a, int b);
// Raw run bytes; 0 outside the page.
int RowRunAt(const LayoutWorkspace* ws, int x, int y);
int ColumnRunAt(const LayoutWorkspace* ws, int x, int y);
// Page pixel; 255 (paper) outside the page.
int PagePixel(const LayoutWorkspace* ws, int x, int y);

// ---- White paths ----

// 1 when a walk along row j from column x1 - 1 leftward reaches x0, passing ink
// runs that have paper directly above or below them.
int IsRowPassable(const LayoutWorkspace* ws, int j, int x0, int x1);
// The same for column i from row y1 - 1 upward to y0.
int IsColumnPassable(const LayoutWorkspace* ws, int i, int y0, int y1);

// ---- List helpers ----

// Appends a rectangle as an alive entry at index *count and raises *count.
// Returns 1, or -1 when the entry went to index 149 (or the list is full).
int AppendLayoutEntry(LayoutWorkspace* ws, int* count, int x0, int x1, int y0, int y1);
// Keeps the alive entries of the first count in order, marks them alive and
// stores their number in ws->blockCount.
void CompactLayoutList(LayoutWorkspace* ws, int count);
// Loads list entry k into blockX0 .. blockY1.
void LoadLayoutBlock(LayoutWorkspace* ws, int k);
// One pass over the entries listed when it starts: each alive entry e is
// loaded into the workspace and handed to cutBlock(e, start, &count), which
// appends its parts from index count on and returns 0, or -1 to end the
// pass. Returns the list count reached, or -1.
template <typename CutBlock>
int WalkListedBlocks(LayoutWorkspace* ws, CutBlock cutBlock) {
  const int start = ws->blockCount;
  int count = start;
  for (int e = 0; e < start; ++e) {
    if (!ws->valid[e]) continue;
    LoadLayoutBlock(ws, e);
    if (cutBlock(e, start, &count) < 0) return -1;
  }
  return count;
}
// Removes part k of the part arrays (the parts after it move down); returns the
// new count.
int RemovePart(LayoutWorkspace* ws, int k, int count);
// Appends a part; returns the new count, or count unchanged when 100 are held.
int AppendPart(LayoutWorkspace* ws, int count, int x0, int x1, int y0, int y1);
// Removes the parts less than 7 pixels wide; returns the new count.
int RemoveNarrowParts(LayoutWorkspace* ws, int count);
// Removes the parts less than 5 pixels high (small print reduced to four
// rows of ink stays); returns the new count.
int RemoveLowParts(LayoutWorkspace* ws, int count);
// Appends the first count parts as list entries, the last part first.
// Returns 1, or -1 as soon as AppendLayoutEntry fails.
int AppendPartsLastFirst(LayoutWorkspace* ws, int* listCount, int count);

// ---- Fitting to ink ----

// Ink columns of the rows y0+1 .. y1 inside x0 .. x1: *fx0 = first ink column - 1,
// *fx1 = last ink column + 1 (one column wide when there is no ink).
void FitSpanColumns(const LayoutWorkspace* ws, int x0, int x1, int y0, int y1, int* fx0, int* fx1);
// Ink rows of the columns x0+1 .. x1 inside y0 .. y1, as FitSpanColumns.
void FitSpanRows(const LayoutWorkspace* ws, int x0, int x1, int y0, int y1, int* fy0, int* fy1);

// Fits the first count parts to their ink columns inside blockX0 .. blockX1;
// with removeThin, parts 6 pixels wide or less are removed. Returns the count.
int FitPartColumns(LayoutWorkspace* ws, int count, int removeThin);
// Fits the first count parts to their ink rows inside blockY0 .. blockY1, as
// FitPartColumns.
int FitPartRows(LayoutWorkspace* ws, int count, int removeThin);

// FitPartColumns over rowPartCount parts, removing thin parts.
void FitRowPartsToInk(LayoutWorkspace* ws);
// FitPartRows over columnPartCount parts, removing thin parts.
void FitColumnPartsToInk(LayoutWorkspace* ws);

// Moves the top of every part up (the bottom down) by at most three rows to an
// ink-free row when it has ink between the part's columns.
void RefinePartRowEdges(LayoutWorkspace* ws, int count);

// ---- Coarse cut passes ----

// Cuts blocks at runs of at least 4 (nearly) empty rows.
// REQUIRES: the run images are built; the region is set.
int CutAtRowGaps(LayoutWorkspace* ws);
// Cuts blocks at runs of at least 4 (nearly) empty columns.
int CutAtColumnGaps(LayoutWorkspace* ws);
// Cuts elongated blocks along rows (columns) that a white path crosses.
int CutAlongWhitePaths(LayoutWorkspace* ws);

}  // namespace engine
