// Solid marks printed beside text: a filled square, disc, diamond or block
// before a company name, which a classifier would read as a character
// (口, 囗, 國, A, 0 ...).
//
// A character is made of strokes: rows and columns across it meet two
// strokes or more, and the largest square of ink inside it is a stroke wide
// (in a heavy face set small, strokes merge into patches up to half its
// size). A mark with no inner structure is one run of ink across every row
// and column and holds a square of ink half its size or more. Full stops and
// hyphens are as solid, but small beside the line's characters, and are left
// alone.
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Side of the largest square of ink inside the exclusive box (x0, y0) ..
// (x1, y1) of the current block (region coordinates), and the box's ink
// bounds in *inkBox (x0, y0, x1, y1 inclusive; x1 < x0 when no ink).
// Returns 0 without a block image, -1 for a box wider than 1024 pixels.
int LargestInkSquare(const RecognizerContext* context, int x0, int y0, int x1, int y1, int inkBox[4]);

// Deletes (code 0, no candidates) every cell of first .. end - 1 that is a
// solid mark: its ink at least half as tall as the tallest cell of the span
// and 8 pixels, about as wide as high (within 7 : 10 either way), and holding
// a square of ink of at least 45/100 of its longer side (a disc holds 7/10),
// its ink one run across all but an eighth of its rows and of its columns.
// The block binarisation can hollow a large mark into its outline or punch
// holes into it: an outline of one or two cells (at most two runs of ink
// across rows and columns, paper in the middle), or a shape whose filled
// outline is three quarters ink or a band of ink round a middle of paper and
// specks, is a mark only before Chinese text apart
// from it, in the span or in the line's next word `next` (may be nullptr).
// A mark's ink is cleared from the block image, so no later reading of the
// line sees it again; its box and ink are kept in context->clearedMarks.
// Returns the number of cells deleted, -1 for a missing argument.
int DropSolidMarks(RecognizerContext* context, int first, int end, const TextWord* next);

}  // namespace engine
