// An '@' read in an address line: a mark of the address (an 8, a '&', a
// '#') that the decoder took for the e-mail's sign, which would retype the
// whole line as an e-mail address.
//
//   AtLeadsNoHost()      what follows an '@' is no e-mail host
//   LetterAtBeforePostCode()  an '@' inside a place's word, a post code after it
//   ReadStrayAtAgain()   an address line's stray '@' read as its next reading
#pragma once

#include <cstdint>

#include "engine/fields/second_pass/line_context.h"

namespace engine {

// True when what follows the '@' at text[at] cannot be an e-mail host: a
// stop or comma right after it (blanks skipped), a run of four digits or
// more (a house or post code number), or no stop with a letter after it
// (blanks skipped).
// REQUIRES: 0 <= at < length; text holds length units.
bool AtLeadsNoHost(const uint16_t* text, int length, int at);

// True when the '@' at text[at] stands inside a word (a letter before it, a
// letter or digit after it), a blank follows it somewhere, and a post code
// follows it: five digits or more in a row, or three digits, a hyphen and
// four ("Hillk@u, Oda 663-3268").
// REQUIRES: 0 <= at < length; text holds length units.
bool LetterAtBeforePostCode(const uint16_t* text, int length, int at);

// In a Latin line the first step typed as an address whose decoded path
// holds an '@' that leads no host (AtLeadsNoHost), that cell becomes its
// first reading other than '@' (a blank when it has none) and the line's
// field code is left as it is. A Latin line the first step typed otherwise
// whose '@' also passes LetterAtBeforePostCode is read the same way and
// typed an address. Returns the cell's index, or -1 (nothing
// changed).
// REQUIRES: ctx not null; the path's columns index lineImage.
int ReadStrayAtAgain(LineContext* ctx);

}  // namespace engine
