// Closing brackets of a Latin line that are letters or digits misread.
//
//   ReadBracketsInWordsAsJ()   a ')' between two small letters, with no '('
//                              open before it, is a j
//   ReadLoneBracketsAsOnes()   a ')' that closes nothing, standing as a word
//                              of its own on the line, is a 1
//   PathItemFootRow()          the foot of a path item's ink
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// The first image row of path item k's ink, -1 without ink. The line's image
// lies as the page does, its rows counting upward: row 0 is the line's foot.
//   ctx   the decoded line; k a path index
int PathItemFootRow(const LineContext* ctx, int k);

// Re-reads every ')' of the path of a company, address or other Latin line
// (field codes 10, 11, 13) that stands between a small letter and a letter,
// with no '(' open before it on the line, and reaches below their foot
// ("Ban)ora" is "Banjora").
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
// Returns the codes changed, 0 for other lines, -1 for a null context.
int ReadBracketsInWordsAsJ(LineContext* ctx);

// Re-reads every ')' of the path of an address or other Latin line (field
// codes 11, 13) with no '(' open before it on the line, a blank (or the
// line's start) before it and a blank, '.', ',' or the line's end after it,
// whose ink stands on the line (its foot within a tenth of the letter height,
// two rows at least, of the foot of the letter or digit before the blank) as
// '1' ("Blk ).," printed "Blk 1.,").
// Returns the codes changed, 0 for other lines, -1 for a null context.
// REQUIRES: ctx->path holds the decoded line; its columns index lineImage.
int ReadLoneBracketsAsOnes(LineContext* ctx);

}  // namespace engine
