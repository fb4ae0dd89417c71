// The choice among a Chinese cell's candidates after the first pass.
//
//   PreferLikelyCjkCandidates()   simplified and common characters preferred
//   IsSimplifiedOnlyChar()        a simplified form that is no traditional one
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

// 1 when code is the simplified form of a traditional character and not
// itself a traditional form (门, 责, 东), else 0.
int IsSimplifiedOnlyChar(uint16_t code);

}  // namespace engine
