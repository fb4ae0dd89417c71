// address_u_letters.cpp: a u of a Latin address's place name read as a b or
// a j.
//
//   bool  TakesBAfter(), TakesBBefore()
//   void  ReadUsInAddressWords()

#include "engine/fields/second_pass/address_u_letters.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

constexpr int kShortestWord = 3;

bool IsVowel(uint16_t c) { return c < 128 && std::strchr("aeiouAEIOU", c) != nullptr; }

// Note 2: a letter after which a b stands in a word (a vowel, or b l m r as
// in "Hobbs", "Colby", "Lambton", "Suburb").
bool TakesBAfter(uint16_t c) { return IsVowel(c) || (c < 128 && std::strchr("blmrBLMR", c) != nullptr); }

// Note 2: a letter a b stands before in a word (a vowel, or b l r y as in
// "Westbrook", "Ashby").
bool TakesBBefore(uint16_t c) { return IsVowel(c) || (c < 128 && std::strchr("blryBLRY", c) != nullptr); }

void ReadSlotUs(RecognitionResult* r, int slot) {
  uint16_t* t = r->text[slot];
  const int n = SlotTextLength(r, slot);
  for (int start = 0; start < n;) {
    if (!IsLatinLetter(t[start])) {
      ++start;
      continue;
    }
    int end = start;
    while (end < n && IsLatinLetter(t[end])) ++end;
    if (end - start >= kShortestWord) {
      for (int k = start + 1; k < end; ++k) {
        if (t[k] != 'b' || TakesBAfter(t[k - 1])) continue;
        if (k + 1 < end && TakesBBefore(t[k + 1])) continue;
        t[k] = 'u';
      }
      if (t[end - 1] == 'j' && std::strchr("fsyz", t[end - 2]) != nullptr) t[end - 1] = 'u';  // note 3
    }
    start = end;
  }
}

}  // namespace

/*
 * ReadUsInAddressWords
 *   result   the result record
 * Notes:
 *   1. Small print closes the top of a u with the serif or blur of the
 *      letter before it, and it reads as a b: "Vbng", "Efbto-ku", "Fufb".
 *      The place names of an address (and English words) hold a b after a
 *      vowel, or between a consonant and a vowel, almost only.
 *   2. A b stands after a consonant in words such as "Hobbs", "Colby",
 *      "Lambton", "Suburb", and before one in "Westbrook", "Ashby",
 *      "Hubbard": those neighbours keep it. Between two other consonants, or
 *      after one closing the word, it is the u of a syllable.
 *   3. The same blur may drop a closing u's right stem below the line and
 *      it reads as a j. A word of an address closes with a j almost never;
 *      after an f, s, y or z, whose syllables close with a u and not an i
 *      ("-fu", "-su", "-yu", "-zu"; "-shi", "-chi" and "-ki" are as common
 *      as their u), the j is that u.
 */
void ReadUsInAddressWords(RecognitionResult* result) { ForEachLatinAddressSlot(result, ReadSlotUs); }

}  // namespace engine
