// Phone numbers and the splitting of entries that hold several label-value
// groups.
//
//   Phone entries
//     FixPhoneLine()           label, extension words, digits, 11-digit mobiles
//     MarkExtensionWords()     转, 分机, "ext" and friends become the mark 'p'
//     ForceDigit()             makes a cell a digit
//     IsNumberLikeRun()        whether a run of cells reads as a phone number
//   Label splitting
//     FindLabelSplitPoints()   where an entry's label-value groups begin
//     SplitLineAtLabels()      cuts the entry under work into several entries
#pragma once

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Most split points an entry may give before it is refused.
inline constexpr int kMaxLabelSplitPoints = 6;

// Repairs the phone entry first .. end - 1 owned by word.
void FixPhoneLine(RecognizerContext* context, TextWord* word, int first, int end);

// Turns extension words of the pieces of word that start after label into
// 'p' (pieces hold the entry's cells consecutively from first).
void MarkExtensionWords(RecognizerContext* context, TextWord* word, int first, int label);

// Makes cell k a digit: marks, x and digits stay, I and l become 1, anything
// else is read again by the digit classifier (deleted when that refuses).
void ForceDigit(RecognizerContext* context, CharCell* cells, int k);

// True when cells first .. end - 1, of character height h, read as a number.
bool IsNumberLikeRun(const CharCell* cells, int first, int end, int h);

// Collects up to kMaxLabelSplitPoints split points of line entry `entry` into
// points (ascending); *count receives their number.
// REQUIRES: points holds kMaxLabelSplitPoints ints.
void FindLabelSplitPoints(RecognizerContext* context, int entry, int* points, int* count);

// Splits the entry curLine at its labels. Returns -1 when it cannot be split
// as found (too many points, no room for the new entries), 1 when nothing was
// split, else 1 + the number of splits (the new entries stand before it).
int SplitLineAtLabels(RecognizerContext* context);

}  // namespace engine
