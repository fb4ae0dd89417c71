// line_table.cpp: the shared edits of a block's cell array.
//
//   AppendCharCell   add a cell at the end (up to the array's 800 slots)
//   InsertCharCell   open a slot after a cell being split (below 600 cells)
//   RemoveCharCell   take a cell out
//   PieceOfCell      the word piece a cell of a line entry belongs to
//
// Inserts and removals keep the line entries in step: every lineStart that
// lies above the edited cell moves with the cells after it.

#include "engine/recognition/line_table.h"

#include <cstring>

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

namespace {

// Moves every lineStart above p (entries 0 .. lineCount, within the table) by delta.
void ShiftLineStarts(LineTable* table, int p, int delta) {
  int last = table->lineCount;
  if (last > kLineEntrySlots) last = kLineEntrySlots;
  for (int l = 0; l <= last; ++l) {
    if (table->lineStart[l] > p) table->lineStart[l] += delta;
  }
}

}  // namespace

/*
 * AppendCharCell
 *   context  cells and cellCount
 *   cell     the new cell
 * Returns 1, or -1 when the array is full (800 cells) or missing.
 * Notes:
 *   1. Appending never lets the count pass the array's capacity; the working
 *      limit of 600 applies to inserts only.
 */
int AppendCharCell(RecognizerContext* context, const CharCell& cell) {
  if (context == nullptr || context->cells == nullptr) return -1;
  if (context->cellCount < 0 || context->cellCount >= kMaxCharCells) return -1;
  context->cells[context->cellCount++] = cell;
  return 1;
}

/*
 * InsertCharCell
 *   context  cells, cellCount and lineTable
 *   p        the cell being split; the new slot is p + 1
 * Returns 1, or -1 when 600 or more cells are in use or p is out of range.
 * Notes:
 *   1. The new neighbour starts as a copy of cell p, so a split only has to
 *      move the shared edge.
 *   2. The entry holding p grows by one cell: its own start stays, every
 *      later start (and the end slot) moves up.
 */
int InsertCharCell(RecognizerContext* context, int p) {
  if (context == nullptr || context->cells == nullptr) return -1;
  const int count = context->cellCount;
  if (count >= kCellInsertLimit || p < 0 || p >= count) return -1;
  CharCell* cells = context->cells;
  std::memmove(cells + p + 2, cells + p + 1, sizeof(CharCell) * static_cast<size_t>(count - p - 1));
  cells[p + 1] = cells[p];
  context->cellCount = count + 1;
  ShiftLineStarts(&context->lineTable, p, 1);
  return 1;
}

/*
 * RemoveCharCell
 *   context  cells, cellCount and lineTable
 *   p        the cell to remove
 * Returns 1, or -1 when p is out of range.
 */
int RemoveCharCell(RecognizerContext* context, int p) {
  if (context == nullptr || context->cells == nullptr) return -1;
  const int count = context->cellCount;
  if (p < 0 || p >= count) return -1;
  CharCell* cells = context->cells;
  std::memmove(cells + p, cells + p + 1, sizeof(CharCell) * static_cast<size_t>(count - p - 1));
  context->cellCount = count - 1;
  ShiftLineStarts(&context->lineTable, p, -1);
  return 1;
}

WordPiece* PieceOfCell(TextWord* word, int first, int p) {
  if (word == nullptr) return nullptr;
  int s = first;
  for (int a = 0; a < word->pieceCount && a < kPiecesPerWord; ++a) {
    WordPiece* piece = word->pieces[a];
    if (piece == nullptr) continue;
    const int n = piece->charCount > 0 ? piece->charCount : 0;
    if (p >= s && p < s + n) return piece;
    s += n;
  }
  return nullptr;
}

}  // namespace engine
