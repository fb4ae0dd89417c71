// address_line_read_as_phone.cpp: a line of a Latin address that the first
// step typed as a telephone number.
//
//   int   ShortDigitGroup()
//   bool  OpensWithHouseNumberGroups(), HoldsWordLetterAmongDigits()   (public)
//   bool  BesideLatinAddress()
//   void  TypeAddressLinesReadAsPhones()

#include "engine/fields/second_pass/address_line_read_as_phone.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_lines.h"
#include "engine/recognition/look_alikes.h"

namespace engine {

namespace {

int UsedSlots(const RecognitionResult* r) { return r->count < kResultSlots ? r->count : kResultSlots; }

// The units of a group of one or two digits starting at t[*k] (blanks before
// it passed over, *k moved past it), or 0 when none starts there.
int ShortDigitGroup(const uint16_t* t, int n, int* k) {
  while (*k < n && t[*k] == ' ') ++*k;
  int e = *k;
  while (e < n && IsDigit(t[e])) ++e;
  const int digits = e - *k;
  if (digits < 1 || digits > 2) return 0;
  *k = e;
  return digits;
}

// Whether t[*k], blanks passed over, is a hyphen (*k moved past it).
bool HyphenAt(const uint16_t* t, int n, int* k) {
  while (*k < n && t[*k] == ' ') ++*k;
  if (*k >= n || t[*k] != '-') return false;
  ++*k;
  return true;
}

// Whether slot s stands directly above or below an address slot without
// Chinese.
bool BesideLatinAddress(const RecognitionResult* r, int s) {
  for (int a = 0; a < UsedSlots(r); ++a) {
    if (a == s || r->FieldCode[a] != kHintAddress || r->text[a][0] == 0) continue;
    if (AnyCjkOrAbove(r->text[a], SlotTextLength(r, a))) continue;
    if (SetJustAbove(r->rect[s], r->rect[a]) || SetJustAbove(r->rect[a], r->rect[s])) return true;
  }
  return false;
}

}  // namespace

// Note 2 of TypeAddressLinesReadAsPhones.
bool OpensWithHouseNumberGroups(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  int k = 0;
  while (k < n && t[k] == ' ') ++k;
  if (k >= n || t[k] == '0') return false;
  if (ShortDigitGroup(t, n, &k) == 0 || !HyphenAt(t, n, &k)) return false;
  if (ShortDigitGroup(t, n, &k) == 0 || !HyphenAt(t, n, &k)) return false;
  while (k < n && t[k] == ' ') ++k;
  return k < n && IsDigit(t[k]);
}

// Note 5 of TypeAddressLinesReadAsPhones.
bool HoldsWordLetterAmongDigits(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  bool digitSeen = false;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = t[k];
    if (IsDigit(c)) digitSeen = true;
    if (!digitSeen || !IsLatinLetter(c) || IsDigitOrRunLookAlike(c) || LetterAsDigit(c) != c) continue;
    const uint16_t small = ToLowerLatin(c);
    if (small != 'e' && small != 'x' && small != 't') return true;
  }
  return false;
}

/*
 * TypeAddressLinesReadAsPhones
 *   result   the result record
 * Notes:
 *   1. A line "7-7-30 Sample," set over the rest of its address may be read
 *      by the first pass as digits all through ("7-7-308898"), its place
 *      word's letters taken for digits; with seven digits or more it was
 *      typed as a telephone number and the address lost its first line.
 *   2. No telephone number opens with two groups of one or two digits
 *      joined by hyphens: a number opens with a trunk 0, a country code
 *      after '+', or groups of three digits or more after a lone 1
 *      ("1-206-487-3764"). Three short groups are a house number's
 *      ("8-27-11").
 *   3. Only a line without a label read before it, set directly against a
 *      Latin address, is taken: an address's line stands there.
 *   4. The line is read again to its last box's end; the letters the first
 *      pass left out after its last digit ("Sutatsu," read "5188") stand
 *      past that box, so the last box is widened to the slot's end.
 *   5. The line with the post code ("Sample-shi, 237-6111 Japan") is read
 *      as digits the same way, but for a letter or two no digit looks like
 *      ("5842376111 34p80"); a telephone number holds no such letter after
 *      its first digit but an extension's mark ("ext", "x").
 */
void TypeAddressLinesReadAsPhones(RecognitionResult* result) {
  if (result == nullptr) return;
  for (int i = 0; i < UsedSlots(result); ++i) {
    const int code = result->FieldCode[i];
    if (code != kHintLandline && code != kHintTelephone && code != kHintFax && code != kHintMobile) continue;
    if (result->numberLabel[i] != kNoNumberLabel) continue;
    const int n = SlotTextLength(result, i);
    if (!OpensWithHouseNumberGroups(result->text[i], n) && !HoldsWordLetterAmongDigits(result->text[i], n)) continue;
    if (!BesideLatinAddress(result, i)) continue;
    result->FieldCode[i] = kNoteFieldCode;
    // note 4: the line is read again to its slot's end
    SlotRect& last = result->charRect[i][n - 1];
    const int end = result->rect[i].x + result->rect[i].w;
    if (last.x + last.w < end) last.w = end - last.x;
  }
}

}  // namespace engine
