// The hyphens of a Latin address's numbers lost or read as letters.
//
//   ShowsJapaneseAddress()                      "Japan" or a place suffix in an address
//   ReadLettersBetweenAddressDigitsAsHyphens()  "3-27f25" reads "3-27-25"
//   HyphenateSevenDigitPostCodes()              "4184385 Japan" reads "418-4385 Japan"
#pragma once

#include <cstdint>

#include "engine/fields/classify/recognition_result.h"

namespace engine {

// Whether the Latin address t (n units) shows it is a Japanese one: the
// word "Japan" in any case, or a place suffix ("-ku", "-shi", "-cho",
// "-machi") closing a word after its hyphen.
bool ShowsJapaneseAddress(const uint16_t* t, int n);

// In every address slot (code 11) without Chinese: a small t or f standing
// between two digits, in a word made only of digits, hyphens and that
// letter, with four digits or more, is the number's hyphen ("3-27f25" reads
// "3-27-25", "177t8164" reads "177-8164"). A null record is ignored.
void ReadLettersBetweenAddressDigitsAsHyphens(RecognitionResult* result);

// In every address slot (code 11) without Chinese that shows it is a
// Japanese one (the word "Japan" in any case, or a place suffix "-ku",
// "-shi", "-cho", "-machi" after a hyphen) and holds no "NNN-NNNN" group:
// a word of exactly seven digits is the post code with its hyphen lost,
// and gets the hyphen after its third digit ("4184385 Japan" reads
// "418-4385 Japan"). A null record is ignored.
void HyphenateSevenDigitPostCodes(RecognitionResult* result);

}  // namespace engine
