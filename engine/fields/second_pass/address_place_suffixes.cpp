// address_place_suffixes.cpp: a Japanese place name's suffix and the name
// before it put back from their look-alikes.
//
//   bool  ClosesWord(), UnitsIn(), KForIAndHyphen()
//   int   SuffixFor()
//   void  ReadAddressPlaceSuffixes()

#include "engine/fields/second_pass/address_place_suffixes.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Units a serif u or i is read as in small print (note 2).
const char* const kULookAlikes = "tyxflILjnv1|";
const char* const kILookAlikes = "ljyI1|";

// The suffixes a Japanese place name takes (note 1).
const char* const kSuffixes[] = {"ku", "shi", "cho", "machi"};

bool ClosesWord(const uint16_t* t, int n, int k) { return k == n || t[k] == ' ' || t[k] == ',' || t[k] == '.'; }

bool UnitsIn(const uint16_t* t, int b, int e, const char* set) {
  for (int k = b; k < e; ++k) {
    if (t[k] >= 128 || std::strchr(set, t[k]) == nullptr) return false;
  }
  return b < e;
}

bool Spells(const uint16_t* t, int b, int e, const char* word) {
  if (static_cast<int>(std::strlen(word)) != e - b) return false;
  for (int k = b; k < e; ++k) {
    if (t[k] != static_cast<uint16_t>(word[k - b])) return false;
  }
  return true;
}

// The suffix the units [b, e) after a hyphen were read from (notes 1, 2),
// or null.
const char* SuffixFor(const uint16_t* t, int b, int e) {
  const int n = e - b;
  if (n >= 2 && n <= 3 && t[b] == 'k' && UnitsIn(t, b + 1, e, kULookAlikes)) return "ku";
  if (n == 5 && Spells(t, b, b + 4, "mach") && UnitsIn(t, b + 4, e, kILookAlikes)) return "machi";
  if (n == 3 && t[b] == 's' && (t[b + 1] == 'h' || t[b + 1] == 'b') &&
      (t[e - 1] == 'i' || UnitsIn(t, e - 1, e, kILookAlikes))) {
    return "shi";
  }
  if (n == 3 && Spells(t, b, e, "cbo")) return "cho";
  return nullptr;
}

// Writes word over the units [b, e) of the slot's text, no shorter than it.
void Respell(RecognitionResult* r, int slot, int b, int e, const char* word) {
  const int m = static_cast<int>(std::strlen(word));
  if (e - b > m) RemoveSlotUnits(r, slot, b + m, e - b - m);
  uint16_t* t = r->text[slot];
  for (int k = 0; k < m; ++k) t[b + k] = static_cast<uint16_t>(word[k]);
}

// Note 3: the i of the place name closing at t[e - 1], read as 1, l or I.
void ReadNameIs(uint16_t* t, int e) {
  int b = e;
  while (b > 0 && (IsLatinOrDigit(t[b - 1]) || t[b - 1] == '|')) --b;
  for (int k = b + 1; k + 1 < e; ++k) {
    const bool lookAlike = t[k] == '1' || t[k] == 'l' || t[k] == 'I' || t[k] == '|';
    if (lookAlike && IsLowerLatin(t[k - 1]) && IsLowerLatin(t[k + 1])) t[k] = 'i';
  }
}

// Note 3: whether t[k - 1] is a 0 closing a name that opens with a letter
// ("Ya00").
bool ZeroClosingName(const uint16_t* t, int k) {
  int b = k;
  while (b > 0 && (t[b - 1] == '0' || IsLatinLetter(t[b - 1]))) --b;
  return t[k - 1] == '0' && IsLatinLetter(t[b]) && (b == 0 || !IsDigit(t[b - 1]));
}

// Note 3: the o of the place name closing at t[e - 1] before a small
// suffix, read as 0 after a letter of it or after another such o ("Ya00").
void ReadNameOs(uint16_t* t, int e) {
  int b = e;
  while (b > 0 && (IsLatinOrDigit(t[b - 1]) || t[b - 1] == '|')) --b;
  if (b == e || !IsLatinLetter(t[b])) return;
  for (int k = b + 1; k < e; ++k) {
    if (t[k] == '0' && IsLatinLetter(t[k - 1])) t[k] = 'o';
  }
}

// Note 4: whether t[k], a k inside a word after three letters or more, is
// the i closing a place name and the hyphen of its suffix: before "cho"
// (no k stands before a c) or after an h before "ku" ("chkku").
bool KForIAndHyphen(const uint16_t* t, int n, int k) {
  if (k < 3 || t[k] != 'k' || !IsLowerLatin(t[k - 1]) || !IsLatinLetter(t[k - 2]) || !IsLatinLetter(t[k - 3])) {
    return false;
  }
  if (k + 4 <= n && Spells(t, k + 1, k + 4, "cho") && ClosesWord(t, n, k + 4)) return true;
  return t[k - 1] == 'h' && k + 3 <= n && Spells(t, k + 1, k + 3, "ku") && ClosesWord(t, n, k + 3);
}

void ReadSlotSuffixes(RecognitionResult* r, int slot) {
  for (int k = 1; k < SlotTextLength(r, slot); ++k) {
    const uint16_t* t = r->text[slot];
    const int n = SlotTextLength(r, slot);
    if (KForIAndHyphen(t, n, k) && InsertSlotUnit(r, slot, k + 1, '-')) {
      r->text[slot][k] = 'i';
      continue;
    }
    // "Sample4cu", "Sample-3cu": the hyphen and k read as a digit and c.
    if ((t[k] == '3' || t[k] == '4') && k + 3 <= n && t[k + 1] == 'c' && t[k + 2] == 'u' && ClosesWord(t, n, k + 3)) {
      const int from = t[k - 1] == '-' ? k - 1 : k;
      if (from >= 3 && IsLowerLatin(t[from - 1]) && IsLatinLetter(t[from - 2]) && IsLatinLetter(t[from - 3])) {
        Respell(r, slot, from, k + 3, "-ku");
        k = from;
        continue;
      }
    }
    if (t[k] != '-' || !(IsLatinLetter(t[k - 1]) || ZeroClosingName(t, k))) continue;
    int e = k + 1;
    while (e < n && (IsLatinOrDigit(t[e]) || t[e] == '|')) ++e;
    if (!ClosesWord(t, n, e)) continue;
    const char* suffix = SuffixFor(t, k + 1, e);
    if (suffix != nullptr) Respell(r, slot, k + 1, e, suffix);
    for (const char* known : kSuffixes) {
      if (Spells(r->text[slot], k + 1, k + 1 + static_cast<int>(std::strlen(known)), known)) {
        ReadNameIs(r->text[slot], k);
        ReadNameOs(r->text[slot], k);
        break;
      }
    }
  }
}

}  // namespace

/*
 * ReadAddressPlaceSuffixes
 *   result   the result record
 * Notes:
 *   1. A Japanese address names its ward, city, town or quarter with a
 *      suffix after a hyphen ("-ku", "-shi", "-cho", "-machi"); these are
 *      few and fixed, and no other word of a Latin address is a k and one or
 *      two strokes after a hyphen.
 *   2. In a serif face set small, the u splits into two strokes read as a
 *      pair ("ty", "fl", "IL"), the dot of the i is lost or joins its stem
 *      (l, j, y, 1), an h's arch closes into b, and a hyphen touching the k
 *      after it reads as a 3 or 4 and the k's arms as a c ("Sample4cu").
 *   3. The romanised Japanese of a place name before such a suffix holds no
 *      l, and no digit among its letters: a 1, l or I between two small
 *      letters is its i, and a 0 after a letter of a name opening with one
 *      its o ("Ya00-ku" reads "Yaoo-ku").
 *   4. A name's closing i set tight against the suffix's hyphen reads as a
 *      k ("Samkcho", "Sachkku"); romanised Japanese sets no k before a c,
 *      nor after an h, so such a k before the suffix is the i and the
 *      hyphen.
 */
void ReadAddressPlaceSuffixes(RecognitionResult* result) { ForEachLatinAddressSlot(result, ReadSlotSuffixes); }

}  // namespace engine
