// Digits told by where their ink lies open and what paper it encloses.
//
//   MeasureDigitShape()      rows and counters of a digit's ink box
//   ReadDigitsByOpenSides()  a 0 or an 8 of a number line whose ink lies
//                            open on a side that digit never leaves open;
//                            a 1 that holds a broken 4's pieces; a 3 that
//                            is a flagged 1
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// A digit's ink box seen row by row from its visual bottom, and the paper
// its ink encloses.
struct DigitShape {
  static constexpr int kMaxRows = 128;
  int height;               // rows of the ink box
  int width;                // columns of the ink box
  int centre;               // the box's middle column (left + width / 2)
  int leftmost[kMaxRows];   // per row from the visual bottom: first ink column, -1 for none
  int rightmost[kMaxRows];  // last ink column, -1 for none
  int counters;             // paper regions of two pixels or more not reached from the box's edge
  int counterLow;           // rows from the visual bottom of the lowest counter's lowest row
  int counterHigh;          // of the highest counter's highest row
  bool stacked;             // two counters, one wholly above the other
  bool openAtMiddle[kMaxRows];  // per row: the middle column is paper reached from the box's left side
  int middleRunStart[kMaxRows];  // per row: from the box's left, first column of the ink run through the middle column; -1 for paper
};

// The shape of columns first..last of ctx->lineImage inside their ink box
// (the line image's row 0 is the line's visual bottom). Returns 1, or 0 for
// a range without ink or a box larger than 96 x 128 pixels (out untouched).
int MeasureDigitShape(const LineContext* ctx, int first, int last, DigitShape* out);

// Re-reads the 0s and 8s of a number or address line's path that stand beside
// a digit (the thin strokes of a brush or Song face break or meet where the
// glyph's own do not):
//   - a 0 that encloses two counters, one above the other, is an 8;
//   - a 0 whose lower rows hold ink right of its middle alone while all its
//     upper rows reach left of it is a 9 (a stem and tail under a bowl); the
//     mirror case is a 6;
//   - an 8 that encloses no paper and two or more of whose middle rows hold
//     ink right of its middle alone is a 3 (its ends' heavy dots taken for
//     the 8's left side); so is an 8 that encloses no paper in its lower
//     half, two or more of whose middle rows are paper at the middle
//     column reached from the left side (an 8's bowls close that side) and
//     whose waist starts three tenths of the width or more from the left
//     (an 8's crossing reaches far left);
//   - a 1 (or a '_' between two digits) whose ink is a stem and, apart on
//     its left and low, a piece of a diagonal is a 4 whose thin bar broke;
//   - a 3 whose lowest third leaves the left third of its box bare, or whose
//     ink is no wider than three fifths of the line's other digits but 1s,
//     or whose middle rows are one straight stem no wider than half the box
//     under a highest row that starts no left of the stem, is a 1 with a
//     heavy flag.
// Returns the codes changed, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadDigitsByOpenSides(LineContext* ctx);

}  // namespace engine
