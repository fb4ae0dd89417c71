// The second step of a recognition: split slots that hold two fields, re-read
// every slot's line from its own image, then clean the slots up by type.
//
//   RefineFields()               the step
//   SetFieldLineReader()         the line reader the step calls
//   SplitSlotsAtGaps(), SplitJoinedPhoneNumbers(), LooksLikeTwoPhoneNumbers()
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"
#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/language_models.h"

namespace engine {

// Reads one field line again: 1 with the new text (length units, not
// terminated) and line->FieldCode possibly changed; 0 undecided (the old text
// stays for now); negative when the line is rejected.
using FieldLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);

// Makes reader the one RefineFields calls; null restores RerecognizeLine.
void SetFieldLineReader(FieldLineReader reader);

// The second step on the result of a successful first step; models is the
// language-model holder handed to the line reader.
// Returns 1, -7 when no slot (slot 0, slots 3 on) is left with text, -5 for a
// missing result.
int RefineFields(RecognitionResult* result, const ModelArena* models);

// Splits slots with Chinese text at wide gaps (address tails, a Chinese run
// followed by a Latin one). Slots added are split in turn; at most 28 slots.
void SplitSlotsAtGaps(RecognitionResult* result);

// Splits the note of small letters after a number (LetterNoteStart) off its
// number slot into a note slot (code 13), the blanks and hyphens before the
// note going with it. Only the slots there were on entry are looked at.
void SplitLetterNotesFromNumbers(RecognitionResult* result);

// Splits number slots (codes 3, 4, 5, 6, 12) of more than 14 digits that hold
// two phone numbers side by side; a second number starting with '+' is split
// off at its '+', a fax when the label between was read with a 'p' (the X of
// "Fax").
void SplitJoinedPhoneNumbers(RecognitionResult* result);

// p := digits of units 0 .. k, q := digits after k, each less 2 for a part
// starting "+8", "86" or "00". 1 when p + q > 14, p > 6 and q in 7 .. 11.
// REQUIRES: text zero-terminated, k >= 0 within it. p, q may be null.
int LooksLikeTwoPhoneNumbers(const uint16_t* text, int k, int* p, int* q);

}  // namespace engine
