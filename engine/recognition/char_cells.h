// Cell recognition: the entry points through which the first pass, its
// repairs and the orientation test classify a CharCell.
//
// Each finds the block holding the cell, copies the cell's inner pixels from
// the block's binary image into the shared GlyphImage (turned by 0, 90, 180
// or 270 degrees clockwise when asked), runs a classifier and copies its
// candidates, confidence and count back into the cell. A refused cell is left
// cleared (codes, confidence and count 0).
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/recognition/glyph_records.h"

namespace engine {

// Largest inner sizes a cell may have to be classified.
inline constexpr int kMaxCellInnerWidth = 255;
inline constexpr int kMaxCellInnerHeight = 192;
// Turned glyphs at most this high may be read as marks by RecognizeCell
// (ReadAsMarkOnly: when also small against their text line).
inline constexpr int kMarkGlyphMaxHeight = 12;

// Copies the cell's inner pixels from the current block into glyph, turned by
// angle; sets glyph's width and height. Returns 1, or -1 for a missing image,
// an invalid angle or an empty or oversized cell.
// REQUIRES: the cell's block is current (FindBlockOfCell) and contains it.
int CropCellGlyph(const RecognizerContext* context, const CharCell* cell, int angle, GlyphImage* glyph);

// 32 x 32 classifier (marks up to 12 rows when small against the line), then the box is tightened to its ink.
// Refuses inner widths outside 1 .. 255, heights outside 1 .. 192, no block, a bad angle.
void RecognizeCell(RecognizerContext* context, CharCell* cell, int angle);

// The same with the digit classifier, whatever the height.
void RecognizeDigitCell(RecognizerContext* context, CharCell* cell, int angle);

// RecognizeCell at angle 0; when the glyph is nearest the classifier's
// no-character class, returns the nearest of the next three classes whose code
// is in wanted (0 else). REQUIRES: context, cell and wanted not null; the cell
// is written as RecognizeCell does.
uint16_t RecognizeCellBesideNone(RecognizerContext* context, CharCell* cell, const char16_t* wanted);

// 404-feature classifier on the tightened box; copies 4 candidates and count 4.
// Refuses (box already tightened) inner sizes outside 1 .. 192, x1 - x0 >
// 5 h / 2, h >= 5 w / 2, a bad angle; no block leaves the box as it was.
void RecognizeCellFull(RecognizerContext* context, CharCell* cell, int angle);

// 404-feature classifier restricted to the n allowed entries; returns its best
// code, 0 when refused. Never writes into the cell.
uint16_t RecognizeCellRestricted(RecognizerContext* context, const CharCell* cell,
                                 const uint16_t* allowed, int n);

// Reads a small mark ("-", "_", ".", ",", ":") against a reference character
// whose top is top; step is (its y1 - y0) / 5 - 1.
void RecognizeMarkCell(RecognizerContext* context, CharCell* cell, int top, int step);

// The feature classifier's distances from the cell's glyph (angle 0) to the n
// codes, written to distances; returns n, or 0 when nothing was measured.
// Never writes into the cell.
int MeasureCellCodeDistances(RecognizerContext* context, const CharCell* cell, const uint16_t* codes, int n,
                             int32_t* distances);

}  // namespace engine
