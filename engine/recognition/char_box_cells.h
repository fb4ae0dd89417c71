// Character boxes of a WordPiece turned into character cells: each box read
// with the 32 x 32 classifier, possible Chinese characters again with the
// 404-feature classifier (and cut at a blank column when that reads better),
// small marks with the mark classifier, flat strokes as the placeholder 一,
// and vertical text by its own rules.
//
//   RecognizeLineSegment()      a piece of one box
//   SplitWideSegments()         a piece of several boxes
//   RecognizeCharBox()          one box read in place (may append a left part)
//   RecognizeVerticalCharBox()  the one-box piece of a vertical TextWord
//   NeedsFullClassifier()       whether a box must be read by the 404-feature classifier
//   FindSplitColumn()           a nearly blank column near a cell's middle
//   IsCellBoxPlausible()        a character-shaped box with a doubtful reading
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"
#include "engine/image/line_records.h"

namespace engine {

// Appends the cell of piece a of word (a piece of exactly one box), or none
// (then the piece's cell count becomes 0). REQUIRES: curLine is word's entry.
void RecognizeLineSegment(RecognizerContext* context, TextWord* word, WordPiece* piece, int a);

// Appends one cell per character box of piece.
void SplitWideSegments(RecognizerContext* context, WordPiece* piece);

// Reads cell (holding box) in place; may append a left part first and raise
// the piece's cell count.
void RecognizeCharBox(RecognizerContext* context, WordPiece* piece, const TextBox* box, CharCell* cell);

// Appends the cell of piece a of a vertical TextWord (a piece of one box).
void RecognizeVerticalCharBox(RecognizerContext* context, WordPiece* piece, int a);

// 1 when a box of inner size w x h just read by the 32 x 32 classifier must be
// read by the 404-feature classifier, else 0.
int NeedsFullClassifier(RecognizerContext* context, int w, int h);

// 1 and *column (a box x coordinate) when a column near cell's middle holds at
// most one ink pixel in the current block, else 0.
int FindSplitColumn(RecognizerContext* context, const CharCell* cell, int* column);

// 1 when cell (inner size w x h) has a character's proportions and a doubtful
// reading, else 0.
int IsCellBoxPlausible(const CharCell* cell, int w, int h);

}  // namespace engine
