// Clean-up of the result slots after the second step's re-reading, by field
// type, and merging of slots that hold pieces of one field.
//
//   CleanFieldsByType()          phone prefixes and tails, e-mail and web labels,
//                                company lines that are addresses, stray at signs,
//                                job titles, e-mail hosts cut short
//   MergeNeighbourSlots()        pieces of one field side by side or stacked
//   SplitPhoneNumbersAtSpaces()  several numbers in one slot
//   ReplacePunctuationByType()   punctuation no field keeps
//   ApplyNameFallback()          a short Chinese slot as the name when none was found
//   AppendSlotText(), MergeSlotsWithSpace(), RemoveSlotUnits(), InsertSlotUnit(),
//   IntervalsOverlapEnough()
//
// Every function works in place on the record's slots 0 .. count - 1; a null
// record is ignored. Slot texts stay within 199 units and a zero; slot boxes
// never get a negative position or size.
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

void CleanFieldsByType(RecognitionResult* result);
void MergeNeighbourSlots(RecognitionResult* result);
void SplitPhoneNumbersAtSpaces(RecognitionResult* result);
void ReplacePunctuationByType(RecognitionResult* result);
void ApplyNameFallback(RecognitionResult* result);

// Appends slot s's text, scores and boxes to slot d (no separator, cut at 199
// units); d's width reaches s's right end; s is emptied with zero size.
// REQUIRES: d != s, both below kResultSlots.
void AppendSlotText(RecognitionResult* result, int d, int s);

// d := d's text, a space, s's text (cut at 199 units); d's box takes the
// smaller x and y, the larger width and the lower bottom; s is emptied with
// zero size. REQUIRES: as AppendSlotText.
void MergeSlotsWithSpace(RecognitionResult* result, int d, int s);

// Removes units [from, from + n) of slot's text; scores and boxes move with
// the units after them. Nothing for n <= 0 or from outside the text.
// REQUIRES: slot below kResultSlots.
void RemoveSlotUnits(RecognitionResult* result, int slot, int from, int n);

// Inserts unit c before unit at of slot's text (at == its length appends);
// the new unit takes the score and box of the unit it is put beside (the
// one after it, or the last for an append). Nothing when the text is full
// (kSlotTextMax units) or at lies outside [0, length]; returns whether it
// was inserted. REQUIRES: slot below kResultSlots.
bool InsertSlotUnit(RecognitionResult* result, int slot, int at, uint16_t c);

// 1 when the intervals [a, a + na) and [b, b + nb) overlap by at least 71%
// of each, or by more than 160 percentage points together; 0 when either is
// empty.
int IntervalsOverlapEnough(int a, int na, int b, int nb);

}  // namespace engine
