// Contact label words of Chinese cards (电话, 传真, 手机, 地址, 邮编, ...): finding
// them among a line entry's cells, repairing and typing them, and cleaning the
// value behind them.
//
//   ScanLabelKeywords()       label search, repair, typing and value conversions
//   CorrectLabelWord()        repairs the two-character label before a colon
//   SetFieldTypeFromLabel()   the TextWord's field hint from a label pair
//   MarkKnownLabelPair()      confirms a known label pair
//   IsLabelWordPair()         two characters that spell a contact label word
//   FindCellSplitRow()        the row at which a tall cell is cut in two
#pragma once

#include <cstdint>

#include "engine/core/char_cell.h"
#include "engine/core/recognizer_context.h"
#include "engine/image/line_records.h"

namespace engine {

// Finds and repairs the label of the entry whose cells are start .. *end - 1,
// sets word's hint, converts the value cells and lowers lineCjkCells. A split
// raises *end, the cell count and the last piece's cell count by one.
// REQUIRES: the entry is the line table's entry under work (curLine).
void ScanLabelKeywords(RecognizerContext* context, TextWord* word, int start, int* end);

// Repairs the label held by cells colon - 2 and colon - 1 (cell colon - 3, when
// there is one, is consulted); sets confidences and word's hint. Nothing for
// colon <= 1 or a colon outside the cells in use.
void CorrectLabelWord(RecognizerContext* context, TextWord* word, int colon);

// Sets word's hint from the label pair colon - 2, colon - 1 (both read at 25 or
// more); leaves it when no typing row matches.
void SetFieldTypeFromLabel(RecognizerContext* context, TextWord* word, int colon);

// Both confidences of the pair colon - 2, colon - 1 become 80 when the pair is
// a known label pair.
void MarkKnownLabelPair(RecognizerContext* context, int colon);

// 1 when first, second spell a contact label word: a known label pair, or
// 传真 or 邮箱 (simplified or traditional); else 0.
int IsLabelWordPair(uint16_t first, uint16_t second);

// The row (page coordinates) at which a tall cell is best cut in two: a blank
// row near the middle, else the middle row.
int16_t FindCellSplitRow(RecognizerContext* context, const CharCell* cell);

}  // namespace engine
