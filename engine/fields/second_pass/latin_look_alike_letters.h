// Latin letters that small print misreads for one another, and the distance
// of a reading from a word with such misreadings weighed as half a letter.
//
//   ShapeAlikeLetters()    f for t, l for i, o for a, 0 for o, ...
//   JoinedAlikeLetters()   "rn" for m, "cl" for d, "ri" for n, ...
//   LookAlikeDistances()   "rntemational" is 3 half letters off "international"
#pragma once

#include <cstdint>

namespace engine {

// Whether the reading's unit r (small letter or digit) is a letter of like
// shape to the word's letter w, either way: f and t or r, l or j and i, c and
// e, o and a, 1 and l or i, 0 and o, 5 and s.
bool ShapeAlikeLetters(uint8_t r, uint8_t w);

// Whether two units a, b (small letters, or '?' for a mark) and one letter c
// are two narrow letters that run together into one letter and back: "rn"
// and m, "cl" and d, "li" and h, "ii" and u, "ri" and "rl" and n (the n's
// right stem read as a letter of its own); and the two halves
// of a capital M set apart, read "af" or a mark and an f ("?f").
bool JoinedAlikeLetters(uint8_t a, uint8_t b, uint8_t c);

// Longest reading and word LookAlikeDistances weighs.
inline constexpr int kLookAlikeMaxRead = 48;
inline constexpr int kLookAlikeMaxWord = 32;

// dist[j]: the distance in half letters of word (small letters, m long) and
// read[0 .. j) (small letters, digits, '?' for a mark), for j from 0 to span:
// a wrong, lost or added letter costs 2, a shape-alike (ShapeAlikeLetters) or
// two narrow letters for one (JoinedAlikeLetters, either way) 1. False, dist
// untouched, when span or m is past the longest weighed.
bool LookAlikeDistances(const uint8_t* read, int span, const char* word, int m, int* dist);

}  // namespace engine
