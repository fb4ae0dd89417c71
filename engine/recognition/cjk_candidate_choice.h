// The choice among a Chinese cell's candidates after the first pass.
//
//   PreferLikelyCjkCandidates()   simplified and common characters preferred
//   PreferLikelyCellCandidate()   the same choice for one cell
//   IsSimplifiedText()            more simplified-only than traditional forms
//   IsSimplifiedOnlyChar()        a simplified form that is no traditional one
//   IsRareCjkChar()               a character the model knows as rare
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"

namespace engine {

// Walks the block's Chinese cells: in a block written in simplified
// characters, a traditional reading whose simplified form is among the
// cell's candidates becomes that form; a reading the character model knows
// as rare gives way to a far more common candidate; in words of five Chinese
// readings or more, an unsure reading gives way to a candidate its
// neighbours make far more likely. Returns the number of cells changed, or
// -1 when context or its cells are null.
// REQUIRES: the TextWords' piece counts cover the cells in order.
int PreferLikelyCjkCandidates(RecognizerContext* context);

// The choices for one Chinese cell that need no neighbours: in simplified
// text (simplifiedText 1) a traditional reading becomes its simplified form
// when it is a candidate; with a bound character model a rare reading of an
// unsure shape gives way to a far more common candidate. Returns 1 when
// cell->code[0] changed, 0 when not, -1 when cell is null.
int PreferLikelyCellCandidate(CharCell* cell, int simplifiedText);

// 1 when codes[0..count) hold more simplified-only characters than
// traditional ones, else 0 (also for null codes).
int IsSimplifiedText(const uint16_t* codes, int count);

// 1 when code is the simplified form of a traditional character and not
// itself a traditional form (门, 责, 东), else 0.
int IsSimplifiedOnlyChar(uint16_t code);

// 1 when the bound character model knows code as rarer than one in a
// million or not at all, else 0 (also without a bound model).
int IsRareCjkChar(uint16_t code);

}  // namespace engine
