// The finer layout passes: blocks into text lines, lines into pieces (words,
// character groups, single characters), and wide blocks with a two-column upper
// or lower half split at their step.
//
// Each pass has the shape of a cut pass (see xy_cut.h) and returns 1, or -1 on a
// capacity limit. The helpers work on the part arrays of the workspace: lines are
// counted by rowPartCount, pieces by columnPartCount, both at most 100; a split
// that would pass that fails its pass with -1.
#pragma once

#include "engine/image/layout_records.h"

namespace engine {

// A box of the reduced page (width and height as x1 - x0, y1 - y0) that is a
// line of small print, though as low as a speck: five or six rows, and three
// times as wide as high or more (a Latin name set small under a large Chinese
// one; a short web address such as "acme.net", some 20 columns wide). Lower
// boxes, and narrower ones, are specks or strokes of a rule.
inline bool IsSmallPrintLine(int width, int height) { return height >= 5 && height <= 6 && width >= 3 * height; }
// Such a line standing: a standing card lies on the page on its side, its
// lines running up the page; five to seven columns wide and three times as
// high or more, narrower than the rules for a character allow.
inline bool IsStandingSmallPrintLine(int width, int height) {
  return width >= 5 && width <= 7 && height >= 3 * width;
}

// ---- Lines ----

// Cuts every alive block into lines at rows with almost no ink.
// REQUIRES: the run images are built; the region is set.
int CutIntoLines(LayoutWorkspace* ws);
// Fits the lines of the current block to their ink columns and trims stray ink
// at the sides of the lines of a narrow vertical block.
void FitLinePartsToInk(LayoutWorkspace* ws);
// Splits line k of a narrow block that holds two characters stacked (or a
// character beside a neighbour); returns 1 when it split, 0 when not, -1 when
// the parts would pass 100.
int SplitTallLine(LayoutWorkspace* ws, int k);
// Merges stacked pieces of one character in a narrow vertical block.
void MergeStackedPieces(LayoutWorkspace* ws);

// ---- Pieces ----

// Cuts every alive line into pieces at empty columns; lines of dots or
// hairlines disappear.
int CutLinesIntoPieces(LayoutWorkspace* ws);
// Fits the pieces of the current line to their ink rows, trims stray ink above
// and below the pieces of a low line and splits wide pieces at a white row.
// Returns 1, or -1 when a split would pass 100 pieces.
int FitPiecesToInk(LayoutWorkspace* ws);
// Recuts the pieces of a low wide line; returns 1 or -1.
int RecutWidePieces(LayoutWorkspace* ws);
// Splits piece k of a low line at a column gap; returns 1 when it split, 0 when
// not, -1 when the pieces would pass 100.
int SplitWidePiece(LayoutWorkspace* ws, int k);
// Splits the rightmost character off piece k; returns 1, 0 or -1 as
// SplitWidePiece.
int SplitOffRightPiece(LayoutWorkspace* ws, int k);
// Merges fragments of one character along a low line.
void MergeAdjacentPieces(LayoutWorkspace* ws);

// ---- Steps ----

// Splits wide blocks whose upper or lower half holds two columns above or below
// a full-width part.
int SplitSteppedBlocks(LayoutWorkspace* ws);

}  // namespace engine
