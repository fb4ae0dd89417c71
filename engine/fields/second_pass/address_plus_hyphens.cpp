// address_plus_hyphens.cpp: the hyphen inside a Latin address word or
// number read as a plus sign.
//
//   bool  HoldsDashInk()
//   void  ReadPlusInAddressAsHyphens()
//   void  ReadDashBlanksInAddressAsHyphens()
//   bool  PlaceSuffixAt()
//   void  ReadDashCellsBeforePlaceSuffixes()

#include "engine/fields/second_pass/address_plus_hyphens.h"

#include <cstring>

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

// The suffixes a Japanese place name takes after its hyphen.
const char* const kPlaceSuffixes[] = {"ku", "shi", "cho", "machi", "gun"};

// Whether the units of t from k on spell a place suffix that closes the word
// (a blank, a comma, a stop or the text's end after it).
bool PlaceSuffixAt(const uint16_t* t, int n, int k) {
  for (const char* suffix : kPlaceSuffixes) {
    const int m = static_cast<int>(std::strlen(suffix));
    if (k + m > n || (k + m < n && t[k + m] != ' ' && t[k + m] != ',' && t[k + m] != '.')) continue;
    int j = 0;
    while (j < m && t[k + j] == static_cast<uint16_t>(suffix[j])) ++j;
    if (j == m) return true;
  }
  return false;
}

// The box that holds boxes a and b.
SlotRect JoinedBox(const SlotRect& a, const SlotRect& b) {
  const int x = a.x < b.x ? a.x : b.x, y = a.y < b.y ? a.y : b.y;
  const int right = a.x + a.w > b.x + b.w ? a.x + a.w : b.x + b.w;
  const int bottom = a.y + a.h > b.y + b.h ? a.y + a.h : b.y + b.h;
  return SlotRect{x, y, right - x, bottom - y};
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

/*
 * ReadDashCellsBeforePlaceSuffixes
 *   result   the result record
 * Notes:
 *   1. In a serif face a hyphen set tight between the letters of a Japanese
 *      place name and its suffix ("Sample-cho") can be cut into one or two
 *      cells of its own that the reading takes for letters ("Sampletycho").
 *      The cells' boxes then hold only the dash's ink: low, wide and at the
 *      middle of the letters beside them, which no letter's ink is.
 *   2. Only before a place suffix closing the word: the suffixes are few and
 *      fixed and always follow a hyphen, so the ink and the word agree.
 */
void ReadDashCellsBeforePlaceSuffixes(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    for (int k = 1; k + 2 < SlotTextLength(r, i); ++k) {
      const uint16_t* t = r->text[i];
      const int n = SlotTextLength(r, i);
      if (!IsLowerLatin(t[k - 1]) || !IsLowerLatin(t[k])) continue;
      for (int cells = 1; cells <= 2; ++cells) {
        const int after = k + cells;
        if (after >= n || !IsLowerLatin(t[after - 1]) || !IsLowerLatin(t[after]) || !PlaceSuffixAt(t, n, after)) {
          continue;
        }
        const SlotRect* box = r->charRect[i];
        const SlotRect ink = cells == 1 ? box[k] : JoinedBox(box[k], box[k + 1]);
        if (!HoldsDashInk(box[k - 1], ink, box[after])) continue;
        if (cells == 2) RemoveSlotUnits(r, i, k + 1, 1);
        r->text[i][k] = '-';
        r->charRect[i][k] = ink;
        break;
      }
    }
  });
}

}  // namespace engine
