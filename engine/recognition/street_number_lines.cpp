// Address lines that open with a house number.
//
//   bool  OpensWithStreetNumber()

#include "engine/recognition/street_number_lines.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/fold_latin_case.h"

namespace engine {

namespace {

// Fewest digits a phone number has.
constexpr int kFewestPhoneDigits = 7;

// Whether the three letters from k are an extension word ("ext", any case).
bool IsExtensionWordAt(const CharCell* cells, int k, int end) {
  if (k + 2 >= end) return false;
  return FoldLatinCase(cells[k].code[0]) == 'e' && FoldLatinCase(cells[k + 1].code[0]) == 'x' &&
         FoldLatinCase(cells[k + 2].code[0]) == 't';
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

}  // namespace engine
