// The post code printed inside a Latin address ("Okayama, 710-0834 JAPAN"),
// given as a post code field of its own.
//
//   FindPostCode()                   where a "NNN-NNNN" post code stands in a text
//   ReadsAsPostCodeLine()            whether a line holds a post code and places
//   TakePostCodeFromLatinAddress()   a new post code slot from the address
//   TypeLatinAddressByPostCode()     a note holding a post code as the address
#pragma once

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Where a standalone "NNN-NNNN" group (or "NNN.NNNN": small print reads the
// hyphen as a stop) starts in text t (n units), or -1; up to two letters of
// a digit's shape among its digits count as digits ("ll3-1486").
int FindPostCode(const uint16_t* t, int n);

// Whether text t (n units) is a Latin line holding a post code of a form
// TakePostCodeFromLatinAddress takes, with at least as many letters as
// digits and no Chinese, '@' or ':' ("Sample-ku, Kobe 651-0011 Japan", not
// "Tel 555-1234"). A null text is none.
bool ReadsAsPostCodeLine(const uint16_t* t, int n);

// When no slot is a post code (code 12), the first address slot (code 11)
// without Chinese that holds a group of three digits, a hyphen and four digits
// standing alone ("710-0834", not part of a longer number; "710.0834" is
// taken too, its stop made a hyphen in the address) gives a new slot
// of code 12 with that group, its units' scores and boxes, and a box around
// them. Without that group, a standalone run of five digits after a state's
// two capitals ("CA 94105") or of six digits after a capitalised place name
// ("Singapore 049315"), or of six digits closing the address after a comma
// and a blank ("Sampleton, 049315"), is taken the same way; up to two letters of a
// digit's shape in such a run ("ll3-1486") are read as digits, in the
// address too, and a state's I or L may be read as a small l ("ll 29783")
// and its O as a zero ("0R 32549"). An address's "NNN-NNNN" group with one
// stray digit between it and the place's letters ("Saitarn4862-0667") is
// taken as well.
// Failing those, a place word read with a few wrong units before five or
// six digits ("CanT6o 840000", "XIA 44029") is taken as the place word.
// With no address holding either, a note that ReadsAsPostCodeLine gives it
// the same way. Last, a
// telephone, fax or mobile slot with no label read before it whose text is
// that group alone becomes the post code, when another number of the card
// holds nine digits or more. Nothing new is made when all slots are in use.
// A null record is ignored.
void TakePostCodeFromLatinAddress(RecognitionResult* result);

// When no slot is an address (code 11), or every address slot holds Latin
// words without a digit, the first note (code 13) that ReadsAsPostCodeLine
// becomes the address and those address slots become notes. A null record
// is ignored.
void TypeLatinAddressByPostCode(RecognitionResult* result);

}  // namespace engine
