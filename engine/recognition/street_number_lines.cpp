// Address lines that open with a house number.
//
//   bool  OpensWithStreetNumber(), TextOpensWithStreetNumber()

#include "engine/recognition/street_number_lines.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/fold_latin_case.h"

namespace engine {

namespace {

// Fewest digits a phone number has.
constexpr int kFewestPhoneDigits = 7;

// Whether the three letters a, b, c are an extension word ("ext", any case).
bool IsExtensionWord(uint16_t a, uint16_t b, uint16_t c) {
  return FoldLatinCase(a) == 'e' && FoldLatinCase(b) == 'x' && FoldLatinCase(c) == 't';
}

bool IsExtensionWordAt(const CharCell* cells, int k, int end) {
  return k + 2 < end && IsExtensionWord(cells[k].code[0], cells[k + 1].code[0], cells[k + 2].code[0]);
}

}  // namespace

/*
 * OpensWithStreetNumber
 *   cells   the cell array
 *   first   the run's first cell
 *   end     the cell after it
 * Returns true when the run is an address line opening with a house number:
 * its first read cell a digit, fewer than seven digits in all, and after the
 * digits a run of three Latin letters or more that is no extension word.
 * Notes:
 *   1. A hyphenated house number ("4-18-9 Sample-cho,", "12-3 Acme Street")
 *      fills half the cells of a short line with digits and hyphens, so the
 *      line read as a phone number: it was read again as digits, its place
 *      word turned to digits, and the address lost the line.
 *   2. A phone number has seven digits or more, and its label comes before
 *      it; letters after a number are its extension word or a note, never a
 *      word of three letters after too few digits for a number.
 */
bool OpensWithStreetNumber(const CharCell* cells, int first, int end) {
  if (cells == nullptr || first < 0 || first >= end) return false;
  int digits = 0, letters = 0;
  bool opened = false, word = false;
  for (int k = first; k < end; ++k) {
    const uint16_t c = cells[k].code[0];
    if (cells[k].confidence == 0 || c <= 32) {
      letters = 0;
      continue;
    }
    if (!opened) {
      if (!IsDigit(c)) return false;
      opened = true;
    }
    if (IsDigit(c)) {
      ++digits;
      letters = 0;
    } else if (IsLatinLetter(c)) {
      if (letters == 0 && digits > 0 && IsExtensionWordAt(cells, k, end)) return false;
      if (++letters >= 3 && digits > 0) word = true;
    } else {
      letters = 0;
    }
  }
  return word && digits < kFewestPhoneDigits;
}

/*
 * TextOpensWithStreetNumber
 *   t, n   a line's text and its length
 * Notes:
 *   1. As OpensWithStreetNumber, on a slot's text, its blanks kept: a house
 *      number's place word is short ("8-20-2 Sample"), its digits more than
 *      its letters, so the line was taken for a number and, too short for
 *      one, dropped, or refused as an address line by its letters.
 */
bool TextOpensWithStreetNumber(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  int k = 0, digits = 0;
  while (k < n && t[k] == ' ') ++k;
  if (k == n || !IsDigit(t[k])) return false;
  for (; k < n && (IsDigit(t[k]) || t[k] == '-' || t[k] == ' '); ++k) digits += IsDigit(t[k]) ? 1 : 0;
  int letters = 0;
  while (k + letters < n && IsLatinLetter(t[k + letters])) ++letters;
  if (letters >= 3 && IsExtensionWord(t[k], t[k + 1], t[k + 2])) return false;
  return digits < kFewestPhoneDigits && letters >= 3;
}

}  // namespace engine
