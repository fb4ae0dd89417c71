// letter_spaced_name.cpp: names set in spaced capitals, joined again.

#include "engine/fields/second_pass/letter_spaced_name.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_name_parts.h"

namespace engine {

namespace {

// Whether units a and b both have a box.
bool BothBoxed(const RecognitionResult* r, int s, int a, int b) {
  return r->charRect[s][a].w > 0 && r->charRect[s][b].w > 0;
}

// The blank between the boxes of units a and b (a before b); negative where
// the boxes overlap (a kerned pair such as "AV"). REQUIRES: BothBoxed.
int BlankBetween(const RecognitionResult* r, int s, int a, int b) {
  const SlotRect& left = r->charRect[s][a];
  return r->charRect[s][b].x - (left.x + left.w);
}

void RemoveUnit(RecognitionResult* r, int s, int k, int n) {
  for (int j = k; j + 1 < n; ++j) {
    r->text[s][j] = r->text[s][j + 1];
    r->charInfo[s][j] = r->charInfo[s][j + 1];
    r->charRect[s][j] = r->charRect[s][j + 1];
  }
  r->text[s][n - 1] = 0;
}

// In the word of units [from, to): a lower-case 'l' among capitals is 'I'.
void CapitalI(uint16_t* t, int from, int to) {
  int capitals = 0;
  for (int k = from; k < to; ++k) {
    if (IsUpperLatin(t[k])) {
      ++capitals;
    } else if (t[k] != 'l') {
      return;
    }
  }
  if (capitals < 2) return;
  for (int k = from; k < to; ++k) {
    if (t[k] == 'l') t[k] = 'I';
  }
}

void JoinSlot(RecognitionResult* r, int s) {
  uint16_t* t = r->text[s];
  int n = SlotTextLength(r, s);
  if (AnyCjkOrAbove(t, n)) return;
  // The widest blank between two letters standing together, and the blank
  // at every single space between two letters.
  bool anyPair = false, anySpace = false;
  int letterBlank = 0;
  int widestSpace = 0;
  for (int k = 0; k + 1 < n; ++k) {
    if (IsLatinLetter(t[k]) && IsLatinLetter(t[k + 1])) {
      if (!BothBoxed(r, s, k, k + 1)) return;
      const int b = BlankBetween(r, s, k, k + 1);
      letterBlank = anyPair ? std::max(letterBlank, b) : b;
      anyPair = true;
    } else if (k > 0 && t[k] == ' ' && IsLatinLetter(t[k - 1]) && IsLatinLetter(t[k + 1])) {
      if (!BothBoxed(r, s, k - 1, k + 1)) return;
      const int b = BlankBetween(r, s, k - 1, k + 1);
      widestSpace = anySpace ? std::max(widestSpace, b) : b;
      anySpace = true;
    }
  }
  // Letters set without spacing (the widest blank none) give no measure.
  if (!anyPair || !anySpace || letterBlank <= 0) return;
  const int limit = letterBlank * 13 / 10;
  if (widestSpace <= limit) return;  // no word space would stay
  bool joined = false;
  for (int k = 1; k + 1 < n;) {
    if (t[k] == ' ' && IsLatinLetter(t[k - 1]) && IsLatinLetter(t[k + 1]) &&
        BlankBetween(r, s, k - 1, k + 1) <= limit) {
      RemoveUnit(r, s, k, n);
      --n;
      joined = true;
      continue;
    }
    ++k;
  }
  if (!joined) return;
  for (int k = 0; k < n;) {
    int e = k;
    while (e < n && t[e] != ' ') ++e;
    CapitalI(t, k, e);
    k = e + 1;
  }
  WriteLatinNameParts(r, s);
}

}  // namespace

/*
 * JoinLetterSpacedName
 *   result   the result record
 * Notes:
 *   1. A name printed with letter spacing has blanks between its letters
 *      nearly as wide as a narrow letter's side bearings make a space look;
 *      its word spaces are wider still, so a space is kept when it is wider
 *      than the letters' own spacing allows.
 */
void JoinLetterSpacedName(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && i != 1 && i != 2) JoinSlot(result, i);
  }
}

}  // namespace engine
