// The e-mail host taken whole from the web host where the e-mail's is no
// host at all. A host ends in a top-level name; an e-mail host whose last
// label is none ("acme.vff", "acme.eo1p", "acmejp") was misread, and when
// the web line's host, itself well formed, is a few edits off it, the two
// lines read one name and the web's is the only well-formed reading of it.
// A well-formed host may still end in a code misread after "co", or in
// "net" cut short to a country's code.
//
//   IsWellFormedHost()           labels joined by stops, the last a top-level name
//   MendMisformedMailHostFromWeb()  the rule on the record's e-mail and web slots
//   MendMailCodeAfterCo()       "acme.co.jo" -> "acme.co.jp", "acme.ne" -> "acme.net"
#pragma once

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// True when host (lower case) is two labels or more of small letters, digits
// and '-' (none empty, none opening or closing with '-') joined by single
// full stops, the last a generic top-level name or a country's code
// (IsCountryCode).
bool IsWellFormedHost(const AddressUnits& host);

// In place on the record's first e-mail address (code 7, one '@') and first
// web address (code 8): where the e-mail host (trailing blanks dropped) is no
// well-formed host, the web host (no scheme, "www." or path) is one, and the
// two are at most max(2, a third of the web host's units) edits apart,
// stops counted, the e-mail host becomes the web host. Returns 1 when the
// address changed, else 0; a null record gives 0.
int MendMisformedMailHostFromWeb(RecognitionResult* result);

// In place on the record's first e-mail address (code 7, one '@'): a host
// ending in "co" and a country's code that hands out "co" to no one
// (IsCoOnlyCountry false) one letter off exactly one code that does
// ("acme.co.jo"), takes that code; a host of two labels or more ending in
// "ne" after a name ("acme.ne") ends in "net". Returns 1 when the address
// changed, else 0; a null record gives 0.
int MendMailCodeAfterCo(RecognitionResult* result);

}  // namespace engine
