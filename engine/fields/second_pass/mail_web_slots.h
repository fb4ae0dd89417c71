// The e-mail and web slots of a result record as the address repairs after
// the second reading find, read and rewrite them.
//
//   AddressUnits             a slot text's units in a vector
//   AsciiUnits()             the units of an ASCII string
//   JoinHostLabels()         host labels joined by full stops
//   IsCommonTopLabel()       IsCommonTopLevel of a label in a vector
//   FindMailAddress()        the first e-mail slot with one '@'
//   FindTrimmedMailAddress() the same, with its length less closing blanks
//   FindWebSlot()            the first web slot with text
//   WebSchemeUnits()         the units of the scheme a web text opens with
//   WebHostOf()              a web text's host: lower case, no scheme, "www." or path
//   WriteSlotText()          a new text for a slot, boxes kept or extended
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/fields/classify/recognition_result.h"
#include "engine/recognition/mail_web_address.h"

namespace engine {

using AddressUnits = std::vector<uint16_t>;

// The units of the zero-terminated ASCII string s.
AddressUnits AsciiUnits(const char* s);

// Labels [first, end) of a host joined by full stops.
// REQUIRES: first <= end <= labels.size().
AddressUnits JoinHostLabels(const std::vector<AddressUnits>& labels, size_t first, size_t end);

inline bool IsCommonTopLabel(const AddressUnits& label) {
  return IsCommonTopLevel(label.data(), static_cast<int>(label.size()));
}

// The record's first e-mail slot (code 7) with text holding exactly one '@'
// after its first unit: true with *slot and *at (the index of the '@') set;
// false when the first e-mail slot with text holds none, two or one at its
// start, or there is none.
// REQUIRES: result, slot and at not null.
bool FindMailAddress(const RecognitionResult* result, int* slot, int* at);

// FindMailAddress, with *n set to the slot's text length less the blanks
// that close it (at least *at + 1).
// REQUIRES: slot, at and n not null.
bool FindTrimmedMailAddress(const RecognitionResult* result, int* slot, int* at, int* n);

// The record's first web slot (code 8) with text, or -1.
// REQUIRES: result not null.
int FindWebSlot(const RecognitionResult* result);

// The units of the scheme ("https://" or "http://", as written) text opens
// with, or 0.
size_t WebSchemeUnits(const AddressUnits& text);

// The host of the web text t[0 .. n): lower case, without "http://" or
// "https://", without a path from its first '/' and without "www.".
AddressUnits WebHostOf(const uint16_t* t, int n);

// Writes text as slot s's text, whose old length was n: units up to the old
// length keep their boxes and scores, units past it take those of the old
// last unit, and units past the new text are cleared. Returns false (the
// slot untouched) when text is longer than a slot holds or n is below 1.
// REQUIRES: result not null, 0 <= s < kResultSlots.
bool WriteSlotText(RecognitionResult* result, int s, int n, const AddressUnits& text);

}  // namespace engine
