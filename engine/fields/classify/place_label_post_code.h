// A place's name and its post code read as a labelled number: the name's last
// letter read as a colon ("Sample Cit: 289-1310", "Portval: 349246").
//
//   ReadsAsPlaceBeforePostCode()   a "label" that is a place's name before a post code
#pragma once

#include <cstdint>

namespace engine {

// Whether text t (n units) is a place's name and a post code the first pass
// took for a label and its number: a ':' with four Latin letters or more
// before it (letters, digits, blanks, '.', ',' or '-' only, more letters than
// digits) that name no number kind (NumberKindOfLabel), and after it a post
// code alone: three digits, a hyphen and four digits, or five or six digits
// in one run, blanks (any unit up to the space) allowed around the hyphen ("ikosh Cit: 289 - 1310",
// not "Tel: 289-1310", "Office: 03-1234-5678" nor "Main: 555 1234").
// A null text is none.
bool ReadsAsPlaceBeforePostCode(const uint16_t* t, int n);

}  // namespace engine
