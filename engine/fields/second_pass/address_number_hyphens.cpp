// address_number_hyphens.cpp: the hyphens of a Latin address's numbers lost
// or read as letters.
//
//   bool  ShowsJapaneseAddress()
//   void  ReadLettersBetweenAddressDigitsAsHyphens()
//   void  HyphenateSevenDigitPostCodes()

#include "engine/fields/second_pass/address_number_hyphens.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"
#include "engine/fields/second_pass/latin_post_code.h"

namespace engine {

namespace {

constexpr int kFewestNumberDigits = 4;  // a house number's parts or a post code's
constexpr int kJapanesePostCodeDigits = 7;
constexpr int kPostCodeHead = 3;  // "NNN-NNNN"

// Whether c parts the words of an address.
bool PartsWords(uint16_t c) { return c == ' ' || c == ','; }

// The word around unit k of t (n units): [*from, *to).
void WordAround(const uint16_t* t, int n, int k, int* from, int* to) {
  int a = k, b = k;
  while (a > 0 && !PartsWords(t[a - 1])) --a;
  while (b < n && !PartsWords(t[b])) ++b;
  *from = a;
  *to = b;
}

// Whether t[from .. to) holds only digits and hyphens but unit k, and at
// least kFewestNumberDigits digits.
bool NumberWordBut(const uint16_t* t, int from, int to, int k) {
  int digits = 0;
  for (int j = from; j < to; ++j) {
    if (j == k) continue;
    if (IsDigit(t[j])) {
      ++digits;
    } else if (t[j] != '-') {
      return false;
    }
  }
  return digits >= kFewestNumberDigits;
}

// Whether t[k ..) spells word (small letters), case aside.
bool SpellsAtFolded(const uint16_t* t, int n, int k, const char* word) {
  const int m = static_cast<int>(std::strlen(word));
  if (k + m > n) return false;
  for (int j = 0; j < m; ++j) {
    const uint16_t c = IsLatinLetter(t[k + j]) ? ToLowerLatin(t[k + j]) : t[k + j];
    if (c != static_cast<uint16_t>(word[j])) return false;
  }
  return true;
}

void ReadLettersInSlot(RecognitionResult* r, int i) {
  const int n = SlotTextLength(r, i);
  uint16_t* t = r->text[i];
  for (int k = 1; k + 1 < n; ++k) {
    if ((t[k] != 't' && t[k] != 'f') || !IsDigit(t[k - 1]) || !IsDigit(t[k + 1])) continue;
    int from = 0, to = 0;
    WordAround(t, n, k, &from, &to);
    if (NumberWordBut(t, from, to, k)) t[k] = '-';
  }
}

void HyphenateInSlot(RecognitionResult* r, int i) {
  const int n = SlotTextLength(r, i);
  const uint16_t* t = r->text[i];
  if (FindPostCode(t, n) >= 0 || !ShowsJapaneseAddress(t, n)) return;
  for (int k = 0; k < n; ++k) {
    if (!IsDigit(t[k]) || (k > 0 && !PartsWords(t[k - 1]))) continue;
    int end = k;
    while (end < n && IsDigit(t[end])) ++end;
    // The word closes at the run's end: a blank, a comma, a stop or the text's end.
    const bool closed = end == n || PartsWords(t[end]) || t[end] == '.';
    if (closed && end - k == kJapanesePostCodeDigits) {
      InsertSlotUnit(r, i, k + kPostCodeHead, '-');
      return;
    }
    k = end;
  }
}

}  // namespace

// See the header.
bool ShowsJapaneseAddress(const uint16_t* t, int n) {
  static const char* const kSuffixes[] = {"ku", "shi", "cho", "machi"};
  for (int k = 0; k < n; ++k) {
    if (SpellsAtFolded(t, n, k, "japan")) return true;
    if (t[k] != '-' || k == 0 || !IsLatinLetter(t[k - 1])) continue;
    for (const char* suffix : kSuffixes) {
      const int end = k + 1 + static_cast<int>(std::strlen(suffix));
      if (SpellsAtFolded(t, n, k + 1, suffix) && (end == n || !IsLatinLetter(t[end]))) return true;
    }
  }
  return false;
}

/*
 * ReadLettersBetweenAddressDigitsAsHyphens
 *   result   the result record
 * Notes:
 *   1. A house number joins its parts with hyphens and a Japanese post code
 *      its two groups ("3-27-25", "177-8164"). Set tight in small print, the
 *      short dash runs into the digit beside it and the pair reads as a t
 *      or an f, whose cross-bar the dash is. No word of an address sets a
 *      small letter between two digits of a number otherwise; "10F" and
 *      "4th" have no digit after the letter.
 */
void ReadLettersBetweenAddressDigitsAsHyphens(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, ReadLettersInSlot);
}

/*
 * HyphenateSevenDigitPostCodes
 *   result   the result record
 * Notes:
 *   1. A Japanese post code is three digits, a hyphen and four digits; the
 *      short dash of small print is often lost between the groups, and the
 *      code then reads as seven digits that no post code step takes. An
 *      address prints no other number of seven digits standing alone (house
 *      numbers are parts of one to four digits joined by hyphens), so in an
 *      address shown to be Japanese such a word is its post code.
 */
void HyphenateSevenDigitPostCodes(RecognitionResult* result) { ForEachAddressSlotWithoutChinese(result, HyphenateInSlot); }

}  // namespace engine
