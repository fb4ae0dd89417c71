// A Latin company name printed over two lines ("Acme Trading" over
// "Co., Ltd."), joined into one company.
//
//   EndsCompanyNameLine()     whether a line is a company's legal form line
//   ReadsAsCompanyNameLine()  whether a line reads as the words of a name
//   NamesCompanyByLegalForm()  whether a line is a name's words and a legal form
//   StandsAboveLegalFormLine()  whether a slot is set just above a legal form line
//   JoinLatinCompanyLines()   the name line above a company word line joins it
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether t (n units, Latin) is the line of a company's legal form: its runs
// of letters end in a company word (IsCompanyWord), or in the initials
// "K.K.", and at most one of the others is not one ("Co., Ltd.", "Acme
// Inc.", "Acme K.K."); no digit or '@'.
bool EndsCompanyNameLine(const uint16_t* t, int n);

// Whether t (n units) reads as the words of a name: one to four words of
// Latin letters, with nothing else but '&', '-', '.' and ','.
bool ReadsAsCompanyNameLine(const uint16_t* t, int n);

// Whether t (n units) is a company's name told by its legal form: it ends in
// a company word or "K.K." (EndsWithCompanyWord), holds nothing but Latin
// letters, blanks and '&', '-', '.' and ',', and a run of three letters or
// more is no company word ("RiverTrading K.K.", "Anno Inc.").
// Note: a card's brand is a made-up word the word lists lack; the legal form
// after it, and the letters only, tell the line a company's name.
bool NamesCompanyByLegalForm(const uint16_t* t, int n);

// Whether the words of slot's text (set apart by blanks, case aside) are
// the first words of another slot's longer text that is a company line
// (code 10, or ending in a company word: EndsWithCompanyWord): a logo's
// brand printed apart ("Acme Star" beside "Acme Star Trading Co., Ltd."). A
// null record, a slot out of range or an empty text is not.
bool OpensLongerCompanyLine(const RecognitionResult* result, int slot);

// Whether t (n units) holds nothing but one or two company forms as
// WriteCompanyFormReadAlike reads them (look-alikes and any case: "UMITED",
// "Co., Ltd."), with stops, commas and blanks, one of three letters or more.
bool ReadsAsLegalFormOnly(const uint16_t* t, int n);

// Whether a company slot (code 10) whose text is a legal form line
// (EndsCompanyNameLine) is set directly below slot s of the record, with a
// blank of up to the smaller line's height between them (SetAboveWithin).
// A null record or a slot out of range is not.
bool StandsAboveLegalFormLine(const RecognitionResult* result, int s);

// In place on the record's slots: a company slot (code 10) without Chinese
// whose last word is a company word (IsCompanyWord), or that ends in the
// initials "K.K." (EndsWithCompanyWord), and which holds at most one other
// word ("Co., Ltd.", "Global Inc.", "Holdings K.K.") takes the note (code 13) set
// directly above it (SetAboveWithin: a blank up to the smaller line height)
// when that note holds one to four words of
// Latin letters and nothing else but '&', '-', '.' and ',': the company
// becomes "<note> <company>" in the note's slot, which takes code 10, and
// the company slot is emptied. Then a company slot of one to four words of
// letters (the marks above) that ends in no company word takes the note set
// directly below it the same way when that note is such a company word line:
// "<company> <note>" in the company's slot, the note emptied. A null record
// is ignored.
void JoinLatinCompanyLines(RecognitionResult* result);

}  // namespace engine
