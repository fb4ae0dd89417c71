// The test of a weak Latin reading, shared by the first pass, the orientation
// vote, the word re-segmentation and the field classification.
//
//   IsUncertainCode()   a reading worth examining again
//   IsUncertainCell()   the same on a cell's first code and confidence
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"

namespace engine {

// 1 when a reading of code with the given confidence is doubtful, else 0.
// Codes of 256 or more are never doubtful.
int IsUncertainCode(unsigned confidence, uint16_t code);

// IsUncertainCode on cell's confidence and first code; 1 for a null cell.
int IsUncertainCell(const CharCell* cell);

}  // namespace engine
