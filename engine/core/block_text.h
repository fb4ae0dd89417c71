// The block text of the first pass: the words of all lines in reading order,
// each piece followed by a space and a line end after a line's last word, with
// a confidence byte and a box per unit. The field classification reads it.
#pragma once

#include "engine/core/work_buffer.h"  // kBlockTextUnits: units of the text, terminator included

namespace engine {

// The confidence byte of a unit taken from a word list.
inline constexpr int kWordListConfidence = 0x50;  // 'P'

}  // namespace engine
