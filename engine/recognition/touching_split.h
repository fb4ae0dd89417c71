// Taking apart cells that hold two or three touching characters.
//
//   Primitives (split a cell of the cell array and read the parts again)
//     SplitCellAtColumn(), SplitCellAtBetterColumn(), SplitCellInThree()
//   Splitters (choose the cut from the glyph's contour profiles)
//     SplitAtProfileMinimum(), SplitByLetterShape(), SplitByDigitShape()
//
// B is the cell's box as it was before the cell was last read; cuts are box
// columns. Nothing is inserted while 600 or more cells are in use. The
// uncertainty test of a reading is in uncertain_code.h.
#pragma once

#include "engine/core/recognizer_context.h"
#include "engine/core/text_box.h"

namespace engine {

// Splits cell p at column c (B.x0 < c < B.x1) and reads both parts.
void SplitCellAtColumn(RecognizerContext* context, int c, TextBox B, int p);

// Splits cell p at column a or b, whichever gives the better readings.
void SplitCellAtBetterColumn(RecognizerContext* context, int a, int b, TextBox B, int p);

// Splits cell p at a, at b or at both (B.x0 < a < b < B.x1).
void SplitCellInThree(RecognizerContext* context, int a, int b, TextBox B, int p);

// Cuts cell p at a notch or thin column near its middle, judged against the
// word's pitch P. Returns 1 when the cut is accepted, 0 when not (the caller
// restores the cell after a split it does not accept).
// REQUIRES: the glyph profiles are those of the whole cell.
int SplitAtProfileMinimum(RecognizerContext* context, TextBox B, int p, int P);

// A cell with top notches and no bottom notch. Returns 1 when it split the
// cell, else 0. REQUIRES: the glyph profiles are those of the whole cell.
int SplitByLetterShape(RecognizerContext* context, TextBox B, int p);

// A cell with bottom notches and no top notch. Returns -1 when not handled,
// 0 .. 2 when handled. REQUIRES: the glyph profiles are those of the whole cell.
int SplitByDigitShape(RecognizerContext* context, TextBox B, int p);

}  // namespace engine
