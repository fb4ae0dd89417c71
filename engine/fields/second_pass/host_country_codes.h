// The country code ending an e-mail or web host, read with look-alike
// letters. A host's last label of two letters is a country's code, and only
// some pairs of letters are one: "jp" read as "lp" or "fp", "sg" as "sq",
// "vn" as "xm" names no country, and the look-alikes of its letters tell
// which code was printed. A generic name cut short at the line's end
// ("asi") is mended with it.
//
//   IsCountryCode()             two small letters that are a country's code
//   MendCountryCodeLookalike()  a host's last label mended to the one code
//                               its look-alike letters reach
//   MendAddressCountryCodes()   the rule on the record's e-mail and web slots
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/fields/classify/recognition_result.h"
#include "engine/fields/second_pass/mail_web_slots.h"

namespace engine {

// True when the n units of label are two small letters that a country's
// top-level domain is spelt with.
bool IsCountryCode(const uint16_t* label, int n);

// In place on the units of an address t[from, to) holding a host of two
// labels or more (lower case): a last label of two small letters that is no
// country's code becomes the one country code that the fewest letter
// changes reach (each letter at most one change, each change a look-alike
// of small print: l j f i t, q g, v y x u, m n, c e o, h b); none or two
// equally near leave it. A last label of three letters that is the start of
// one four-letter generic name and no top-level name itself ("asi") is that
// name, its last letter lost. Returns true when t changed.
// REQUIRES: t not null, from <= to <= t->size().
bool MendCountryCodeLookalike(AddressUnits* t, size_t from, size_t to);

// The rule on the host of the record's first e-mail address (code 7, one
// '@') and of its first web address (code 8: after the scheme, up to its
// path). Returns the slots changed; a null record gives 0.
int MendAddressCountryCodes(RecognitionResult* result);

}  // namespace engine
