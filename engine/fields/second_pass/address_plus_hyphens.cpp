// address_plus_hyphens.cpp: the hyphen inside a Latin address word or
// number read as a plus sign.
//
//   bool  HoldsDashInk()
//   void  ReadPlusInAddressAsHyphens()
//   void  ReadDashBlanksInAddressAsHyphens()

#include "engine/fields/second_pass/address_plus_hyphens.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Whether box m, set between boxes a and b, holds a dash's ink: low and at
// least as wide as it is high, its middle in the middle band of a and b.
bool HoldsDashInk(const SlotRect& a, const SlotRect& m, const SlotRect& b) {
  const int height = a.h < b.h ? a.h : b.h;
  if (m.h <= 0 || height <= 0 || m.w < m.h || 3 * m.h > height) return false;
  const int low = a.y > b.y ? a.y : b.y;  // the band both neighbours share
  const int high = (a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h);
  const int middle2 = 2 * m.y + m.h;  // twice the dash's middle row
  return high > low && 5 * middle2 >= 2 * (5 * low + (high - low)) && 5 * middle2 <= 2 * (5 * low + 4 * (high - low));
}

}  // namespace

/*
 * ReadPlusInAddressAsHyphens
 *   result   the result record
 * Notes:
 *   1. An address prints no plus sign inside a word or a number; it joins
 *      their parts with hyphens ("Sample-ku", "123-4567"). Small print merges
 *      a hyphen with the stem of the letter or digit beside it, and the pair
 *      reads as a '+'.
 *   2. Only a '+' between two lower-case letters or two digits is read so: a
 *      '+' after a capital may open a number run into its label ("TEL+81").
 */
void ReadPlusInAddressAsHyphens(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    const uint16_t* t = r->text[i];
    const int n = SlotTextLength(r, i);
    for (int k = 1; k + 1 < n; ++k) {
      if (t[k] != '+') continue;
      const uint16_t a = t[k - 1], b = t[k + 1];
      if ((IsLowerLatin(a) && IsLowerLatin(b)) || (IsDigit(a) && IsDigit(b))) r->text[i][k] = '-';
    }
  });
}

/*
 * ReadDashBlanksInAddressAsHyphens
 *   result   the result record
 * Notes:
 *   1. A hyphen of small print is a short dash of a few pixels; the reading
 *      can take its cell for a blank, and the address then parts a house
 *      number ("7 27") or a word ("Sample machi") that the card joined. A
 *      blank the reading set between words has no ink and a box of no height;
 *      one whose box holds a low, wide speck at the middle of the letters
 *      beside it was a hyphen.
 */
void ReadDashBlanksInAddressAsHyphens(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    const uint16_t* t = r->text[i];
    const int n = SlotTextLength(r, i);
    for (int k = 1; k + 1 < n; ++k) {
      if (t[k] != ' ') continue;
      const uint16_t a = t[k - 1], b = t[k + 1];
      if (!(IsLowerLatin(a) && IsLowerLatin(b)) && !(IsDigit(a) && IsDigit(b))) continue;
      const SlotRect* box = r->charRect[i];
      if (HoldsDashInk(box[k - 1], box[k], box[k + 1])) r->text[i][k] = '-';
    }
  });
}

}  // namespace engine
