// A Latin company name printed over two lines ("Acme Trading" over
// "Co., Ltd."), joined into one company.
//
//   JoinLatinCompanyLines()   the name line above a company word line joins it
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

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
