// Word regrouping after the first pass: the pieces of every TextWord are
// rebuilt from the recognised cells, small gaps merged and separator marks
// split off into pieces of their own.
//
//   RegroupWords()             gap statistics, merging, then splitting
//   MergeWordPieces()          piece i + 1 into piece i
//   SetPieceBoxFromCells()     a piece's box from its cells
//   SplitWordsAtSeparators()   "(", inner and trailing marks as own pieces
//   TakeFreeWordPiece()        a new piece record from the block's pool
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Measures the gaps of every word, merges the pieces of words whose gaps are
// small for them, then runs SplitWordsAtSeparators.
// REQUIRES: the pieces cover the cell array in order (firstCell set).
void RegroupWords(RecognizerContext* context);

// Merges piece i + 1 of word into piece i. Returns 1 when merged; 0 (nothing
// changed) when piece i + 1 ends left of piece i, the two would hold more than
// kBoxesPerPiece cells, or i + 1 is not a piece of word.
int MergeWordPieces(TextWord* word, int i);

// Sets piece's box to the union of its cells' boxes (nothing for no cells).
void SetPieceBoxFromCells(const RecognizerContext* context, WordPiece* piece);

// Splits pieces at "(", at the first inner separator mark and at a trailing
// mark. Stops at a piece whose firstCell does not follow on, or when no piece
// record is free.
void SplitWordsAtSeparators(RecognizerContext* context);

// A free WordPiece record of the LineSet's pool, after the highest-addressed
// piece any word of the block holds; null when the pool is used up or absent.
WordPiece* TakeFreeWordPiece(RecognizerContext* context);

}  // namespace engine
