// The words of the block text as the field classification sees them, and the
// rule by which it writes a result slot.
//
//   Words
//     BlockWordCount(), BlockWord(), LineOfWord(), FirstWordOfLine(), LineWords(),
//     WordStart(), WordEnd(), WordSize(), WordIsCjk(), WordHint(), SetWordHint()
//   Text tests
//     IsCjkUnit(), IsNameCjkUnit()
//   Slots
//     CopyTextToSlot(), SetSlotRectFromWord(), WriteWordSlot(), ClearSlot()
//
// Words are the TextWords of all lines in reading order; word k's units are
// blockText[WordStart(k) .. WordEnd(k)): its pieces, each followed by a space,
// and a line end after the last word of a line. The word under work (the name
// word) is the line table's curLine.
#pragma once

#include <cstdint>

#include "engine/core/recognizer_context.h"
#include "engine/core/text_vocabulary.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/image/line_records.h"
#include "engine/recognition/line_table_record.h"

namespace engine {

inline constexpr int kMaxBlockWords = kLineEntrySlots;

// Words over all lines, at most kMaxBlockWords. 0 for a null context.
int BlockWordCount(const RecognizerContext* ctx);
// Word k, or null when k is out of range.
TextWord* BlockWord(const RecognizerContext* ctx, int k);
// Index of the line holding word k, or -1.
int LineOfWord(const RecognizerContext* ctx, int k);
// Index of the first word of line l, or -1.
int FirstWordOfLine(const RecognizerContext* ctx, int l);
// Words of line l among the block's words (fewer when the block's word count
// ends inside the line); 0 for a line without words.
int LineWords(const RecognizerContext* ctx, int l);

// First unit and end of word k in the block text, clamped to the text buffer.
// REQUIRES: 0 <= k < BlockWordCount(ctx).
int WordStart(const RecognizerContext* ctx, int k);
int WordEnd(const RecognizerContext* ctx, int k);
// Character size in pixels and Chinese flag of word k. REQUIRES: as above.
int WordSize(const RecognizerContext* ctx, int k);
bool WordIsCjk(const RecognizerContext* ctx, int k);
// FieldCode hint of word k (13 for a missing word); setting ignores a missing word.
int WordHint(const RecognizerContext* ctx, int k);
void SetWordHint(RecognizerContext* ctx, int k, int hint);

// U+4E00 .. U+9FA0: a Chinese character of the classification.
inline bool IsCjkUnit(uint16_t c) { return IsCjkUpTo(c, kLastCjkShort); }

// Copies blockText[from .. to) into the text of slot `slot` from its start by
// the slot rules: for a Chinese word units of 32 or below are left out; for
// another word a space is left out before ')', ',', '.', ':' and after '('.
// Writes each unit's confidence byte and box ({x0, y0, x1 - x0 - 1,
// y1 - y0 - 1}); at most 199 units, then a zero. Returns the units copied.
// REQUIRES: ctx->result not null; 0 <= slot < kResultSlots.
int CopyTextToSlot(RecognizerContext* ctx, int from, int to, bool cjk, int slot);

// Appends one block-text unit (code c, the score and box of position pos) to
// slot `slot` at index *length when there is room; returns 1 when appended.
int AppendUnitToSlot(RecognizerContext* ctx, int slot, int* length, uint16_t c, int pos);

// rect of slot := word w's box as {x0, y0, x1 - x0, y1 - y0}.
void SetSlotRectFromWord(RecognizerContext* ctx, int slot, int w);

// Writes word w into the next free slot by the slot rules (its units but the
// last) with FieldCode code and the word's box; count grows by one. Returns
// the slot index, or -1 when 28 slots are in use.
int WriteWordSlot(RecognizerContext* ctx, int w, int code);

// Empties the text, scores and boxes of slot `slot`.
void ClearSlot(RecognitionResult* result, int slot);

}  // namespace engine
