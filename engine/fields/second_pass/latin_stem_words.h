// Latin words whose capital I and small l were read the one for the other, or
// whose small i or k was read as the capital.
//
//   SwapStemsByWordList()     a word the word list lacks whose I or l, read
//                             as the other, makes a listed word becomes that
//                             word
//   ReadInnerCapitalsSmall()  the I or K of a listed word in small letters
//                             is the small letter
#pragma once

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// In every word (run of two letters or more) of the path of a title, company,
// address or other Latin line (field codes 9, 10, 11, 13) that the Latin word
// list lacks and that holds one or two of I and l: when exactly one way of
// reading some of them as the other (I as l, l as I) gives a listed word,
// they are so read; an I becomes l, or L when the word's other letters are
// capitals, one at least past its first ("PI." for
// "Pl.", "BIvd" for "Blvd", "lnc." for "Inc.").
// Returns the letters changed, 0 for other lines or without a word list, -1
// for a null context.
// REQUIRES: ctx->path holds the decoded line.
int SwapStemsByWordList(LineContext* ctx);

// In every word (run of three letters or more) of the path of a title,
// company, address or other Latin line (field codes 9, 10, 11, 13) that the
// Latin word list holds (case aside) and whose letters past the first are
// small but for some I and K: each such I or K that follows a small letter is
// read as the small letter ("BrIght" is "Bright", "OaK" is "Oak").
// Returns the letters changed, 0 for other lines or without a word list, -1
// for a null context.
// REQUIRES: ctx->path holds the decoded line.
int ReadInnerCapitalsSmall(LineContext* ctx);

}  // namespace engine
