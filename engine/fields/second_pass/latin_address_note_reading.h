// A Latin address line whose second reading the word lists refused: a card's
// street and place names are seldom in them ("Ashford, NY 15736"), so the
// address reading found no known word and the line was emptied. Such a line
// is read once more with a note's rules, which ask no words of it, and that
// reading stands as the address when it reads as an address line.
//
//   ReadLatinAddressAsNote()       the refused address read as a note
//   KeepRefusedStreetNumberLine()  a refused line opening with a house number
//                                  kept as the first step read it
//   KeepRefusedPlacePostCodeLine()  a refused place and post code kept the same way
//   KeepRefusedAddressContinuation()  a refused line of an address's shape kept
//                                  the same way
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/line_context.h"
#include "engine/recognition/language_models.h"

namespace engine {

// Reads line, a Latin address line (code 11) whose reading was refused, with
// reader as a note (code 13). Returns 1 when that reading
// ReadsAsAddressLine: text and *length hold it and *line is the note
// reading's, its code the address's again. Otherwise 0 and *line is as it
// came. A line whose first-pass text holds Chinese is not read.
using AddressLineReader = int (*)(FieldLine* line, uint16_t* text, int* length, const ModelArena* models);
int ReadLatinAddressAsNote(FieldLine* line, uint16_t* text, int* length, const ModelArena* models,
                           AddressLineReader reader);

// In place on slot s, an address or note whose second reading was refused:
// when its first-pass text opens with a house number
// (TextOpensWithStreetNumber) and ReadsAsAddressLine, the blanks beside a
// hyphen between digits and the blanks closing it go ("3 - 27 - 16 Sample, "
// gives "3-27-16 Sample,") and true is returned; otherwise the slot is left
// as it is and false returned. A null record is ignored.
bool KeepRefusedStreetNumberLine(RecognitionResult* result, int s);

// In place on slot s, an address whose second reading was refused: when its
// first-pass text is a place's name and post code read as a labelled number
// (ReadsAsPlaceBeforePostCode), the colon goes, with the blanks beside a
// hyphen between digits and those closing it ("Sampleto: 349246" gives
// "Sampleto 349246"), and true is returned; otherwise the slot is left as
// it is and false returned. A null record is ignored.
bool KeepRefusedPlacePostCodeLine(RecognitionResult* result, int s);

// In place on slot s, an address (code 11) without Chinese whose second
// reading was refused, or a note (code 13) set just above or below an
// address slot (SetJustAbove) that ReadsAsAddressLine: when its first-pass
// text holds four letters or more and ReadsAsAddressLine or
// ClosesWithCountryWord ("Sampleton, Vietnam"),
// the blanks beside a hyphen between digits and those closing it go and
// true is returned; otherwise the slot is left as it is and false returned.
// A null record is ignored.
bool KeepRefusedAddressContinuation(RecognitionResult* result, int s);

}  // namespace engine
