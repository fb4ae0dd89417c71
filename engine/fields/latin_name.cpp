// latin_name.cpp: the person's name of a card printed in Latin letters.
//
//   Test
//     bool  LooksLikeLatinPersonName()
//   Choice
//     void  PreferLatinPersonName()

#include "engine/fields/latin_name.h"

#include "engine/fields/line_context.h"
#include "engine/recognition/text_containers.h"

namespace engine {

namespace {

// Upper-case letters or a lower-case 'l' standing for an 'I' among them.
bool CapitalsRun(const uint16_t* w, int n) {
  int capitals = 0;
  for (int k = 0; k < n; ++k) {
    if (IsUpperLatin(w[k])) {
      ++capitals;
    } else if (w[k] != 'l') {
      return false;
    }
  }
  return capitals >= 2 || (n == 1 && capitals == 1);
}

// A capital, then lower-case letters or capitals (with a misread 'l').
bool NameWord(const uint16_t* w, int n) {
  if (n < 2 || !IsUpperLatin(w[0])) return false;
  bool lower = true;
  for (int k = 1; k < n; ++k) lower = lower && IsLowerLatin(w[k]);
  return lower || CapitalsRun(w, n);
}

bool KnownWord(const uint16_t* w, int n, const Lexicon* latinWords) {
  if (latinWords == nullptr) return false;
  TinyString s;
  for (int k = 0; k < n; ++k) s.push_back(w[k]);
  return LexiconContainsUpper(*latinWords, s) > 0;
}

bool OneLatinWord(const uint16_t* t, int n) {
  int letters = 0;
  for (int k = 0; k < n; ++k) {
    if (IsLatinLetter(t[k])) {
      ++letters;
    } else if (t[k] != ' ') {
      return false;
    }
  }
  int words = 0;
  for (int k = 0; k < n; ++k) {
    if (t[k] != ' ' && (k == 0 || t[k - 1] == ' ')) ++words;
  }
  // "l Newbees": a speck read as a letter before the word mark counts as none.
  return letters >= 2 && (words == 1 || (words == 2 && t[0] != ' ' && t[1] == ' '));
}

}  // namespace

/*
 * LooksLikeLatinPersonName
 *   text, n      the slot text and its length
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. A job title, a department or a place is set in words of the list
 *      ("General Manager", "Management Section", "Head Office"); a name's
 *      words mostly are not, though one may be ("PHAM NGOC HUNG": HUNG is
 *      a word; "MASASHI ARAI": ARAI read as ARAL, a place).
 *   2. Marks, digits and one-letter words rule a text out, so that initials
 *      with stops and lines of an address do not pass.
 */
bool LooksLikeLatinPersonName(const uint16_t* text, int n, const Lexicon* latinWords) {
  if (text == nullptr || n <= 0) return false;
  int words = 0, known = 0;
  int k = 0;
  while (k < n) {
    while (k < n && text[k] == ' ') ++k;
    if (k >= n) break;
    const int start = k;
    while (k < n && text[k] != ' ') ++k;
    if (!NameWord(text + start, k - start)) return false;
    ++words;
    if (KnownWord(text + start, k - start, latinWords)) ++known;
  }
  return words >= 2 && words <= 4 && 2 * known <= words;
}

/*
 * PreferLatinPersonName
 *   result       the result record
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. A one-word name is most often a logo's word mark or a company's short
 *      name set large ("Newbees", "ASAHI"); where a note below reads as a
 *      person's name, that is the name. A name of two or more words, or one
 *      holding Chinese, is left alone.
 *   2. Of several such notes the tallest wins: the name is set largest.
 *   3. In a word set in capitals a lower-case 'l' is the capital I it was
 *      misread for ("ARAl").
 */
void PreferLatinPersonName(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] == 0 && n > 0 && !OneLatinWord(result->text[i], n)) return;
  }
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    if (!LooksLikeLatinPersonName(result->text[i], SlotTextLength(result, i), latinWords)) continue;
    if (best < 0 || result->rect[i].h > result->rect[best].h) best = i;
  }
  if (best < 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == 0 && result->text[i][0] != 0) result->FieldCode[i] = kNoteFieldCode;
  }
  result->FieldCode[best] = 0;
  uint16_t* t = result->text[best];
  const int n = SlotTextLength(result, best);
  for (int k = 0; k < n;) {
    int e = k;
    while (e < n && t[e] != ' ') ++e;
    if (e - k >= 2 && IsUpperLatin(t[k]) && CapitalsRun(t + k, e - k)) {
      for (int q = k; q < e; ++q) {
        if (t[q] == 'l') t[q] = 'I';
      }
    }
    k = e + 1;
  }
}

}  // namespace engine

