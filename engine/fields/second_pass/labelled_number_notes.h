// A note that reads as a Latin number label and its number ("Fax 045 598
// 7135", "Mobile. 9123 4567") after the second reading.
//
//   TakeLabelledNumberNotes()   such a note becomes the number of its label's kind
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place: a note (code 13) whose text is a Latin label naming a number's
// kind (NumberKindOfLabel: "Tel", "Phone", "Fax", "Mobile", "M.") and then a
// number (seven digits or more, nothing but digits, blanks and the marks
// + - . ( ) after the label) becomes a slot of that kind holding the number
// alone, its numberLabel the label's kind. A null record is ignored.
// Notes:
//   1. The first step read such a line as letters and marks (small print,
//      "Faxo45. 59b.xiss"), found no number in it and left it a note; read
//      again as a line it spells its label and number, and the card's fax or
//      mobile was lost as a note.
//   2. The number must be clean after the label: a letter among its digits
//      ("045.5G6") is a misreading the note keeps.
//   3. It runs before the numbers are cleaned by their type, so the note's
//      number is cleaned as the other numbers are.
void TakeLabelledNumberNotes(RecognitionResult* result);

}  // namespace engine
