// How well the glyph of one path cell of an address fits given characters.
//
//   CodeDistanceFn        the measuring call (MeasureCodeDistances or a test's)
//   PathCellDistances()   distances of path character i's glyph to codes
//   NearestOfCodes()      the code among a few that a cell's glyph fits best
//   WordFitCosts()        what each of a few words costs a run of cells' glyphs
//   WritePathWord()       a word written over a run of path characters
//   SplitPathCell()       one path character cut into two at a column
//   StripDistance()       the distance of a run of columns' glyph to a code
//   FitCellPair()         the column at which a cell's ink fits two codes best
//   ChineseCellPitch()    the width of the path's Chinese cells
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The call that measures a glyph's distances to given codes (as
// MeasureCodeDistances: classifier, pixels, height, width, codes, count,
// distances; returns count or 0).
using CodeDistanceFn = int (*)(CharClassifier* classifier, uint8_t* pixels, int height, int width,
                               const uint16_t* codes, int count, int32_t* distances);

// The distances from the glyph of path character i (its columns of the line
// image) to codes, in order, measured by measure (null: MeasureCodeDistances);
// empty when they could not be measured.
// REQUIRES: ctx and path character i exist.
std::vector<int32_t> PathCellDistances(LineContext* ctx, CodeDistanceFn measure, int i,
                                       const std::vector<uint16_t>& codes);

// The code among choices that the glyph of path character i fits best, when
// it fits within margin of the character's own reading; else 0 (also when
// the glyph could not be measured).
uint16_t NearestOfCodes(LineContext* ctx, CodeDistanceFn measure, int i, const std::u16string& choices, int margin);

// The cost to the glyphs of path characters first .. first + length - 1 of
// reading each word of words (each length units) instead of reading: the sum
// over the positions of the word's character's distance less the reading's.
// Positions where every word agrees with reading are not measured (0).
// Empty when a glyph could not be measured.
std::vector<int64_t> WordFitCosts(LineContext* ctx, CodeDistanceFn measure, int first,
                                  const std::vector<uint16_t>& reading, const std::vector<const char16_t*>& words);

// Writes the length units of word over path characters first ..; returns the
// number of characters that changed.
// REQUIRES: those path characters exist.
int WritePathWord(LineContext* ctx, int first, const char16_t* word, int length);

// Cuts path character i at column cut into two: columns up to cut read as
// left (score leftScore), the rest as right (rightScore); the characters after
// it move one on. Returns false, changing nothing, when the path is full.
// REQUIRES: path character i exists and holds column cut and the one after.
bool SplitPathCell(LineContext* ctx, int i, int cut, uint16_t left, int leftScore, uint16_t right, int rightScore);

// The distance of the glyph of line columns [a, e] to code, measured by
// measure (not null); -1 when it could not be measured.
int32_t StripDistance(LineContext* ctx, CodeDistanceFn measure, int a, int e, uint16_t code);

// The column cut of columns [a, e] at which [a, cut] fits first and the rest
// second best (the worse of the two distances least), pieces at least a
// tenth of the character height wide: *cut and the two distances. False
// when no cut could be measured.
bool FitCellPair(LineContext* ctx, CodeDistanceFn measure, int a, int e, uint16_t first, uint16_t second, int* cut,
                 int32_t* left, int32_t* right);

// The median width of the path's Chinese cells; 0 with fewer than four.
int ChineseCellPitch(const LineContext* ctx);

}  // namespace engine
