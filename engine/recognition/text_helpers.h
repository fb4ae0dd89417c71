// Small text helpers of the recognition passes and the field classification.
//
//   WideStrLen()        length of a zero-terminated UTF-16 string
//   IsSeparatorPunct()  the five separator marks of Latin words
//   EditDistance()      Levenshtein distance of two short byte strings
//   AsciiToLower()      in-place lower-casing of ASCII letters
#pragma once

#include <cstdint>

namespace engine {

// Result of EditDistance, three signed 32-bit fields in this order.
struct EditDistanceResult {
  int32_t distance;
  int32_t matched;  // length of a minus the distance
  int32_t lengthA;
};

// Longest byte string EditDistance measures; longer ones only get a distance
// equal to the larger length.
inline constexpr int kEditDistanceMaxLength = 15;

// Units before the terminator of a zero-terminated UTF-16 string; 0 for null.
int WideStrLen(const uint16_t* s);

// True for "," "-" "." ":" "_" only.
bool IsSeparatorPunct(uint16_t code);

// Levenshtein distance of byte strings a and b with unit costs.
// REQUIRES: out is not null. The distance field first receives the larger length;
// when a length is above 15 (or negative, or its string is null) nothing more
// is written.
void EditDistance(const uint8_t* a, int lengthA, const uint8_t* b, int lengthB,
                  EditDistanceResult* out);

// Adds 32 to every byte "A".."Z" of s; a length of 0 or less changes nothing.
void AsciiToLower(uint8_t* s, int length);

}  // namespace engine
