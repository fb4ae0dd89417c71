// Chinese personal names, US state codes and the character-pair plausibility of
// Chinese lines.
//
//   IsCompoundSurname()   one of the 30 two-character surnames
//   CheckChineseName()    whether a line entry reads as a Chinese name
//   IsUsStateCode()       a US state code or a common misreading of one
//   HasUsStateAndZip()    a state code followed by a ZIP code in a TextWord
//   IsDubiousCjkLine()    whether the Chinese of a cell span reads like Chinese
//   FixCjkBigrams()       re-decides weak Chinese cells from the character pairs
//
// The single-character surnames are in surnames.h.
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// 1 when (first, second) is a two-character surname, else 0.
int IsCompoundSurname(uint16_t first, uint16_t second);

// 1 when line entry L reads as a Chinese name; *doubt (when not null) receives
// 0 for a clean name, 1 for an uncertain one (see the function's notes for when
// it is written). May delete the entry's first cell (a mark before the name).
// 0 for a missing context or cell array, or L outside the entries.
int CheckChineseName(RecognizerContext* context, int L, int* doubt);

// 1 when the ordered pair is an accepted state code (case-sensitive), else 0.
int IsUsStateCode(uint16_t first, uint16_t second);

// 1 when word holds a state code piece followed by a ZIP code; the word's
// pieces own the cells from first on, in order. 0 for missing arguments.
// REQUIRES: cells holds kMaxCharCells cells.
int HasUsStateAndZip(const TextWord* word, const CharCell* cells, int first);

// 1 when the Chinese of cells first .. end - 1 is dubious, 0 when plausible;
// *count (when not null) receives the number of Chinese cells. A span reaching
// outside the cell array is clipped to it.
int IsDubiousCjkLine(RecognizerContext* context, int first, int end, int* count);

// Re-decides the weak Chinese cells of first .. end - 1 by their neighbours'
// character pairs; may change codes and confidences.
void FixCjkBigrams(RecognizerContext* context, int first, int end);

}  // namespace engine
