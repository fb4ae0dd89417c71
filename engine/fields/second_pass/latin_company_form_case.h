// The company form closing a Latin company name, read with look-alike
// digits or in a case of its own, written as the form.
//
//   WriteCompanyFormReadAlike()   "SAMPLE MEDIA C0., lTD." -> "SAMPLE MEDIA CO., LTD.",
//                                 "Sample Labs lnc." -> "Sample Labs Inc."
//   JoinStopInsideCompanyForm()   "Sample Pte+ l.td." -> "Sample Pte. Ltd."
//   WriteLtdReadAfterCo()         "Sample Co., LIo." -> "Sample Co., Ltd."
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on every company slot (code 10) without Chinese, '@' or '/': the
// words closing the text (marks and blanks between and after them) that
// spell company forms (CO, LTD, INC, CORP, CORPORATION, COMPANY, LIMITED,
// LLC, LLP, JSC, PLC, PTE) once '0' is read as 'O' and '1', '|' or 'l' as
// 'I' (and '1', '|' as 'L'), after a word of the name, are written as the
// form when read with such a look-alike or in a mixed case ("lTD", "cO"):
// in capitals when the word's own letters after its first hold a capital,
// in the form's usual case ("Co", "Ltd", "LLC") when they hold a small
// letter; without such letters, as the other closing form words' letters
// say ("C0., LTD." gives "CO., LTD."), else in capitals when the name
// before holds no small letter.
// A word read as the form in one case ("Ltd", "LTD", "ltd") is left. A 'y'
// between "Co." and a blank before another form word is its comma.
// A null record is ignored.
// Notes:
//   1. A company form is a word of a short list printed at the end of the
//      line; a digit or a case changing inside the word is the reading's
//      doubt between look-alike shapes (O and 0, I, l and 1; C, O and their
//      small letters differ only in size), not the printed text.
//   2. The comma of "Co., Ltd." read with the stop's foot may come out a
//      'y' ("Co.y Ltd."): a 'y' between the stop of "Co." and a blank
//      before another form word is that comma.
//   3. The L and i of "Limited" set close join at their feet and read as
//      one 'U' ("Umited", "Umlted"): a 'U' is read as "LI" at that place of
//      a form, and the form written whole.
void WriteCompanyFormReadAlike(RecognitionResult* result);

// In place on every company slot (code 10) and note (code 13) without
// Chinese, '@' or '/': a closing word read as one unit, a stop and letters
// ("l.td") that spell a company form as WriteCompanyFormReadAlike reads it
// without the stop, after another company form word, its mark and a blank
// ("Sample Pte+ l.td."), and a word of the name before those, loses the stop
// and is written as the form in the case of the form word before it
// ("Sample Pte. Ltd."); a '+' or '*' right after that form word, but "Co",
// becomes its stop. A null record is ignored.
// Notes:
//   1. The foot of a capital L's bar, set close to the letters after it,
//      is read as a stop of its own: the L comes out a stem ('l', 'I', '1')
//      and a stop before "td".
//   2. The stop after a form closing a word ("Pte.") with a speck beside it
//      is read as '+' or '*'; after "Co" such a mark is its stop and comma
//      (PutCommaAfterCo).
void JoinStopInsideCompanyForm(RecognitionResult* result);

// In place on every company slot (code 10) and note (code 13) without
// Chinese, '@' or '/': a closing word of three units that begins with an L
// or a stem read for it ('l', 'I', '1', '|') and is no company form, after
// "Co" (look-alikes and any case) and its marks, and a word of the name
// before "Co", is written "Ltd" ("LTD" after "CO"): "Sample Co., LIo." gives
// "Sample Co., Ltd.". A null record is ignored.
// Notes:
//   1. The only word a company name sets after "Co." is "Ltd": a closing
//      word of its length and first letter there is "Ltd" read with its t
//      and d misread ("LIo", "LcO"); read so, the line ends in no company
//      word, and the company line is left a note.
void WriteLtdReadAfterCo(RecognitionResult* result);

// Whether text[from, to) spells a company form as WriteCompanyFormReadAlike
// reads it (look-alikes and any case: "Ltd", "lnc", "Umited"). False on a
// null text or an empty range.
bool ReadsAsCompanyForm(const uint16_t* text, int from, int to);

}  // namespace engine
