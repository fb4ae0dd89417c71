// Pixel classification of one piece of a text block.
//
// A piece has a low threshold Tl and a high threshold Th (BinarizationWork).
// Pixels at or below Tl are ink, at or above Th paper; the pixels between are
// settled by runs, classified neighbours, directional means and short rays.
// Grey values are read from work->grey, classes are read and written in
// work->binary (kInk, kPaper, kUnclassified).
#pragma once

#include "engine/image/binarization_records.h"

namespace engine {

// Classifies every pixel of the current piece, neighbourhood radius 4; a is the
// dark-line bound. Used for pieces lower than 50 rows.
// REQUIRES: work holds a valid block and piece bounds inside it.
void BinarizeShortPiece(BinarizationWork* work, int a);

// The same with radius 5 and the neighbour-based dark-line rule; pieces of 50
// rows or more.
// REQUIRES: as BinarizeShortPiece.
void BinarizeTallPiece(BinarizationWork* work, int a);

// Sets work->meanLow / meanHigh from the directional means of radius 4 / 5 around
// the current pixel (work->row, work->column, work->value).
void DirectionalMeanRange4(BinarizationWork* work);
void DirectionalMeanRange5(BinarizationWork* work);

// Sets the ray extremes of the current pixel, up to 4 / 5 pixels per ray.
// REQUIRES: work->rayStep set.
void ScanRays4(BinarizationWork* work);
void ScanRays5(BinarizationWork* work);

// 1 when the right or upper neighbour of the current pixel decides it (the pixel
// is then written), else 0. Unclassified neighbours decide nothing.
int DecideFromNeighbours(BinarizationWork* work);

}  // namespace engine
