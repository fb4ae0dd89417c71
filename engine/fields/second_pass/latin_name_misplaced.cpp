// latin_name_misplaced.cpp: a company or an address line of a Latin card
// taken for the person's name, and the person's name that replaces it.
//
//   Tests
//     bool  ReadsAsNoPerson()
//     bool  ReadsAsPersonWithInitials()
//   Choice
//     void  TakePersonNameFromMisplaced()

#include "engine/fields/second_pass/latin_name_misplaced.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_name.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/recognition/text_containers.h"

namespace engine {

namespace {

bool HoldsLatinDigit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (t[k] >= '0' && t[k] <= '9') return true;
  }
  return false;
}

bool HoldsCjkUnit(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (IsCjk(t[k])) return true;
  }
  return false;
}

// Whether fewer than half the words of t (n units) are words of latinWords
// (none is without a list).
bool MostlyUnlistedWords(const uint16_t* t, int n, const Lexicon* latinWords) {
  int words = 0, listed = 0;
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    if (k >= n) break;
    TinyString word;
    while (k < n && t[k] != ' ') word.push_back(t[k++]);
    ++words;
    if (latinWords != nullptr && LexiconContainsUpper(*latinWords, word) > 0) ++listed;
  }
  return 2 * listed < words;
}

}  // namespace

/*
 * ReadsAsNoPerson
 *   text, n   the name slot's text and its length
 * Notes:
 *   1. A large company line or a line of the address read before the name
 *      is taken by the first step for the name; a person's name ends in no
 *      company word (nor is one: "Corporation" cut from its line), names no
 *      road or building and holds no digit.
 */
bool ReadsAsNoPerson(const uint16_t* text, int n) {
  if (text == nullptr || n <= 0) return false;
  int first = 0, end = n;
  while (first < end && (text[first] == ' ' || text[first] == '.')) ++first;
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '.')) --end;
  if (end > first && IsCompanyWord(text, first, end)) return true;  // "Corporation" alone
  return EndsWithCompanyWord(text, n) || HoldsLatinPlaceWord(text, n) || HoldsLatinDigit(text, n);
}

/*
 * ReadsAsPersonWithInitials
 *   text, n      the slot text and its length
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. LooksLikeLatinPersonName refuses marks so that lines of an address
 *      do not pass; a middle initial with its stop between two name words
 *      ("Jane Q. Sample") is a name's and is set aside before that test.
 */
bool ReadsAsPersonWithInitials(const uint16_t* text, int n, const Lexicon* latinWords) {
  if (text == nullptr || n <= 0 || n > kSlotTextMax) return false;
  uint16_t kept[kSlotTextUnits];
  int m = 0, words = 0;
  for (int k = 0; k < n;) {
    if (text[k] == ' ') {
      kept[m++] = text[k++];
      continue;
    }
    const int start = k;
    while (k < n && text[k] != ' ') ++k;
    int rest = k;
    while (rest < n && text[rest] == ' ') ++rest;
    const bool initial = k - start == 2 && IsUpperLatin(text[start]) && text[start + 1] == '.';
    if (initial && words > 0 && rest < n) continue;  // a middle initial
    for (int q = start; q < k; ++q) kept[m++] = text[q];
    ++words;
  }
  return LooksLikeLatinPersonName(kept, m, latinWords);
}

/*
 * TakePersonNameFromMisplaced
 *   result       the result record
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. The company set large at the top ("Acme Trading Co., Ltd.") or the
 *      first line of an address ("12 Sample Road") is taken for the name;
 *      the person's name is then left as a note, or typed as the company or
 *      the title beside it. Such a name is no person's (ReadsAsNoPerson).
 *   2. Of several lines that read as a person's name the tallest wins: the
 *      name is set largest.
 *   3. A title or department misread by a letter ("Sales Representatlve")
 *      still holds a word of the list: a line whose words are mostly
 *      listed (the list holds many family and given names too: "Sample",
 *      "Jane") is taken only when set large, at least 0.8 of the name's
 *      height and taller than every title; and no title slot is taken (a
 *      person's name is left as a note or a company, not a title).
 *   4. The old name slots become notes, so that the company and address
 *      rules run after this one take them up as the lines they are.
 *   5. Without any name, a company slot that reads as a person's name is
 *      the name (notes are PreferLatinPersonName's).
 *   6. A department or a line misread into capitalised words ("Logistics
 *      Section") may be taken for the name though it is no company or
 *      address; the person's name is set far larger. A note at least 1.5
 *      times the name's height, taller than every title, whose words read
 *      as a person's and are mostly unlisted, is then the name. A name
 *      without a box (no height) is measured against nothing and stays.
 */
void TakePersonNameFromMisplaced(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  bool misplaced = false, named = false;
  int nameHeight = 0, titleHeight = 0;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] == kHintTitle && n > 0 && result->rect[i].h > titleHeight) titleHeight = result->rect[i].h;
    if (result->FieldCode[i] != kHintName || n <= 0) continue;
    if (HoldsCjkUnit(result->text[i], n)) return;
    named = true;
    if (ReadsAsNoPerson(result->text[i], n)) misplaced = true;
    if (result->rect[i].h > nameHeight) nameHeight = result->rect[i].h;
  }
  // Note 6: a name that reads as a person's is left to a far taller note.
  const bool overshadowed = named && !misplaced;
  int best = -1;
  for (int i = 0; i < count; ++i) {
    const int code = result->FieldCode[i];
    if (code != kNoteFieldCode && code != kHintCompany) continue;
    if (!named && code != kHintCompany) continue;  // note 5
    if (overshadowed && (nameHeight <= 0 || code != kNoteFieldCode || 2 * result->rect[i].h < 3 * nameHeight)) continue;
    const int n = SlotTextLength(result, i);
    const uint16_t* t = result->text[i];
    if (!ReadsAsPersonWithInitials(t, n, nullptr)) continue;
    if (EndsWithCompanyWord(t, n) || HoldsLatinPlaceWord(t, n) || LooksLikeLatinTitle(t, n)) continue;
    const int h = result->rect[i].h;
    const bool unlisted = ReadsAsPersonWithInitials(t, n, latinWords) && MostlyUnlistedWords(t, n, latinWords);
    const bool large = 10 * h >= 8 * nameHeight && h > titleHeight;
    if (!unlisted && !large) continue;
    if (overshadowed && (!unlisted || h <= titleHeight)) continue;
    if (best < 0 || h > result->rect[best].h) best = i;
  }
  if (best < 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && result->text[i][0] != 0) result->FieldCode[i] = kNoteFieldCode;
  }
  result->FieldCode[best] = kHintName;
  WriteLatinNameParts(result, best);
}

}  // namespace engine
