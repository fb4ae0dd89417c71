// The first pass's line entries: one entry per TextWord of a block, in block
// order. The repair passes address a word by its entry; the block text
// assembly reuses `lineStart` and `curLine` for the field classification.
#pragma once

#include "engine/core/work_buffer.h"  // kMaxLineEntries: entries started per block
#include "engine/recognition/line_table_record.h"

namespace engine {

// ---- Cell-array edits shared by every pass (line_table.cpp). Inserts and
// removals keep the entries in step: every lineStart above the edited cell
// moves with the cells after it.

struct CharCell;
struct RecognizerContext;
struct TextWord;
struct WordPiece;

// Writes cell at the end of the cell array. Returns 1, or -1 (nothing written)
// when kMaxCharCells are in use or the array is missing.
int AppendCharCell(RecognizerContext* context, const CharCell& cell);

// Opens a slot after cell p: cells p + 1 .. count - 1 move one slot up and the
// new cell p + 1 starts as a copy of cell p; the count and every lineStart
// above p rise by one. Returns 1, or -1 (nothing changed) when kCellInsertLimit
// or more cells are in use or p is not a cell in use.
int InsertCharCell(RecognizerContext* context, int p);

// Removes cell p: the following cells move down; the count and every
// lineStart above p fall by one. Returns 1, or -1 when p is not a cell in use.
int RemoveCharCell(RecognizerContext* context, int p);

// The piece of word holding cell p of the entry whose cells start at first,
// or nullptr when no piece of the word holds it.
WordPiece* PieceOfCell(TextWord* word, int first, int p);

}  // namespace engine
