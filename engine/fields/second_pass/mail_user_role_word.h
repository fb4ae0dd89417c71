// The user part of an e-mail address that names a mailbox's role ("info",
// "sales", "support") rather than a person, a letter or two misread.
//
//   MendMailUserRoleWord()   a user part a letter or two off one role word becomes it
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// In place on the record's first e-mail address (code 7, one '@'): a user
// part of letters only, no spelling of the holder's name (NameSpellings of
// CardNameWordsOf), as long as exactly one of the role words a company's
// mailbox is named by and differing from it in one letter (two for seven
// letters or more, never two side by side) or one letter of a narrow stroke
// short of it ("offce", a word of five letters or more, its first letter
// kept), becomes that word, each letter in the case it was read in. Returns 1 when the address changed, else 0; a
// null record gives 0.
int MendMailUserRoleWord(RecognitionResult* result);

}  // namespace engine
