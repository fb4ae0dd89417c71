// Address lines that close with a place's name and its post code.
//
//   bool  EndsWithPlacePostCode()

#include "engine/recognition/place_post_code_lines.h"

#include <cstdint>

#include "engine/core/text_vocabulary.h"
#include "engine/recognition/fold_latin_case.h"

namespace engine {

namespace {

// Fewest letters of the place's name before its code.
constexpr int kFewestPlaceLetters = 4;

// Whether the three letters from k open a phone label ("Tel", "Phone",
// "Fax", "Mobile", "Cell", "Office", "Direct", "Hotline"), any case.
bool OpensPhoneLabel(const CharCell* cells, int k, int end) {
  if (k + 2 >= end) return false;
  static constexpr const char* kLabels[] = {"tel", "pho", "fax", "mob", "cel", "off", "dir", "hot"};
  const uint16_t a = FoldLatinCase(cells[k].code[0]);
  const uint16_t b = FoldLatinCase(cells[k + 1].code[0]);
  const uint16_t c = FoldLatinCase(cells[k + 2].code[0]);
  for (const char* label : kLabels) {
    if (a == label[0] && b == label[1] && c == label[2]) return true;
  }
  return false;
}

bool IsRead(const CharCell& c) { return c.confidence != 0 && c.code[0] > 32; }

}  // namespace

/*
 * EndsWithPlacePostCode
 *   cells   the cell array
 *   first   the run's first cell
 *   end     the cell after it
 * Returns true when the run is the last line of an address: a place's name
 * and its post code closing it (see the declaration).
 * Notes:
 *   1. Cells carry no blanks, so "Singapore 349246" is the letters and the
 *      digits run together; its digits fill nearly half the cells, and with a
 *      letter read as a digit ("Sin9apore") half of them, so the line read
 *      as a number. The place's name was then taken as the number's label
 *      and dropped, and the address lost its last line.
 *   2. A phone number needs seven digits or more besides its area code; a
 *      run of five or six digits is no number, and a three-and-four-digit
 *      group after a place's name is its code. A label before a number
 *      ("Tel", "Phone", "Office", ...) is no place.
 *   3. Letters read as digits inside the name count neither way; the name
 *      must still hold more letters than digits.
 */
bool EndsWithPlacePostCode(const CharCell* cells, int first, int end) {
  if (cells == nullptr || first < 0 || first >= end) return false;
  int last = end - 1;
  while (last >= first && (!IsRead(cells[last]) || cells[last].code[0] == ',' || cells[last].code[0] == '.')) --last;
  // the code, read from its end
  int k = last, digits = 0;
  for (; k >= first && IsRead(cells[k]) && IsDigit(cells[k].code[0]); --k) ++digits;
  if (digits == 4 && k >= first && cells[k].code[0] == '-') {
    int head = 0;
    for (--k; k >= first && IsRead(cells[k]) && IsDigit(cells[k].code[0]); --k) ++head;
    if (head != 3) return false;
  } else if (digits != 5 && digits != 6) {
    return false;
  }
  // the place's name before it: letters closing it, no mark of a number
  if (k < first || !IsLatinLetter(cells[k].code[0])) return false;
  int letters = 0, nameDigits = 0, opening = -1;
  for (int j = first; j <= k; ++j) {
    if (!IsRead(cells[j])) continue;
    const uint16_t c = cells[j].code[0];
    if (c == '+' || c == ':' || c == '@') return false;
    if (opening < 0) opening = j;
    letters += IsLatinLetter(c) ? 1 : 0;
    nameDigits += IsDigit(c) ? 1 : 0;
  }
  if (opening < 0 || !IsUpperLatin(cells[opening].code[0]) || OpensPhoneLabel(cells, opening, k + 1)) return false;
  return letters >= kFewestPlaceLetters && letters > nameDigits;
}

}  // namespace engine
