// latin_name.cpp: the person's name of a card printed in Latin letters.
//
//   Test
//     bool  LooksLikeLatinPersonName()
//   Choice
//     void  PreferLatinPersonName()
//     void  AddEnglishNameOfChineseName()

#include "engine/fields/second_pass/latin_name.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_company.h"
#include "engine/fields/second_pass/latin_name_parts.h"
#include "engine/fields/second_pass/latin_title.h"
#include "engine/fields/second_pass/line_context.h"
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
// Words of places and premises in Latin addresses: a line holding one is
// an address or a place, never a person's name ("Haidian District",
// "Shanghai Branch", "Beijing China").
bool HoldsPlaceWord(const uint16_t* t, int n) {
  static const char* const kPlaceWords[] = {
      "district", "road",  "rd",     "street", "st",    "avenue", "ave",  "lane",     "building", "bldg",
      "tower",    "floor", "room",   "city",   "china", "zone",   "park", "plaza",    "center",   "centre",
      "square",   "town",  "county", "branch", "office", "province", "village", "industrial"};
  for (int k = 0; k < n;) {
    while (k < n && t[k] == ' ') ++k;
    const int start = k;
    while (k < n && t[k] != ' ') ++k;
    const int length = k - start;
    for (const char* word : kPlaceWords) {
      int m = 0;
      while (m < length && word[m] != 0) {
        const uint16_t c = t[start + m];
        const uint16_t lowered = c >= 'A' && c <= 'Z' ? static_cast<uint16_t>(c - 'A' + 'a') : c;
        if (lowered != static_cast<uint8_t>(word[m])) break;
        ++m;
      }
      if (m == length && word[m] == 0 && length > 0) return true;
    }
  }
  return false;
}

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

// Letters and spaces making one word of two or more letters; a letter
// standing alone beside it is a speck or a mark read as a letter ("l Lumorra",
// "ORVIK l") and counts as no word.
bool OneLatinWord(const uint16_t* t, int n) {
  int words = 0;
  for (int k = 0; k < n;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    const int start = k;
    while (k < n && t[k] != ' ') {
      if (!IsLatinLetter(t[k])) return false;
      ++k;
    }
    if (k - start >= 2) ++words;
  }
  return words == 1;
}

bool HoldsChineseName(const uint16_t* t, int n) {
  int chinese = 0;
  for (int k = 0; k < n; ++k) {
    if (IsCjk(t[k])) {
      ++chinese;
    } else if (t[k] != ' ') {
      return false;
    }
  }
  return chinese >= 2 && chinese <= 4;
}

// Whether a word starting with a capital follows text position k.
bool CapitalisedWordFollows(const uint16_t* t, int n, int k) {
  for (int m = k + 1; m < n; ++m) {
    if (t[m - 1] == ' ' && t[m] != ' ') return IsUpperLatin(t[m]);
  }
  return false;
}

// The name's units as they read when repaired: out[j] is the text position
// unit j comes from, flip[j] whether its case is turned. Returns the length,
// or -1 when the text does not read as a name: two or three words of letters,
// each capitalised; a word starting
// lower-case continues the word before it (a space read inside a word), and
// in a word holding lower-case letters the capitals after the first are
// misread lower-case ones ("DaVid", "HaO"). The first word alone may start
// lower-case when a capitalised word follows: its capital was misread
// ("joyce Wang").
int RepairedEnglishName(const uint16_t* t, int n, int* out, bool* flip) {
  int length = 0;
  int words = 0, letters = 0;
  int wordStart = 0;
  auto finishWord = [&](int end) {
    bool anyLower = false;
    for (int j = wordStart + 1; j < end; ++j) anyLower = anyLower || IsLowerLatin(t[out[j]]);
    for (int j = wordStart + 1; j < end; ++j) flip[j] = anyLower && IsUpperLatin(t[out[j]]);
  };
  for (int k = 0; k < n; ++k) {
    const uint16_t c = t[k];
    if (c == ' ') continue;
    if (!IsLatinLetter(c)) return -1;
    const bool starts = k == 0 || t[k - 1] == ' ';
    if (starts && (IsUpperLatin(c) || words == 0)) {
      if (!IsUpperLatin(c) && !CapitalisedWordFollows(t, n, k)) return -1;
      if (words > 0) {
        finishWord(length);
        flip[length] = false;
        out[length++] = k - 1;
      }
      wordStart = length;
      ++words;
    }
    flip[length] = words == 1 && length == wordStart && !IsUpperLatin(c);  // the first word's misread capital
    out[length++] = k;
    ++letters;
  }
  if (words < 2 || words > 3 || letters < 4 || letters > 30) return -1;
  finishWord(length);
  return length;
}

}  // namespace

/*
 * LooksLikeLatinPersonName
 *   text, n      the slot text and its length
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. A job title, a department or a place is set in words of the list
 *      ("General Manager", "Finance Section", "Head Office"); a name's
 *      words mostly are not, though one may be ("DOAN QUANG LONG": LONG is
 *      a word; "TAKESHI MURAI": MURAI read as MURAL, a word).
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
 *      name set large ("Lumorra", "ORVIK"); where a note below reads as a
 *      person's name, that is the name. A name of two or more words, or one
 *      holding Chinese, is left alone.
 *   2. Of several such notes the tallest wins: the name is set largest.
 *   3. In a word set in capitals a lower-case 'l' is the capital I it was
 *      misread for ("MURAl").
 */
void PreferLatinPersonName(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    const int n = SlotTextLength(result, i);
    if (result->FieldCode[i] == kHintName && n > 0 && !OneLatinWord(result->text[i], n)) return;
  }
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kNoteFieldCode) continue;
    if (!LooksLikeLatinPersonName(result->text[i], SlotTextLength(result, i), latinWords)) continue;
    if (best < 0 || result->rect[i].h > result->rect[best].h) best = i;
  }
  if (best < 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && result->text[i][0] != 0) result->FieldCode[i] = kNoteFieldCode;
  }
  result->FieldCode[best] = kHintName;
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
  WriteLatinNameParts(result, best);
}

/*
 * AddEnglishNameOfChineseName
 *   result       the result record
 *   latinWords   the Latin word list, or null
 * Notes:
 *   1. Cards in China print the holder's English name (an English given
 *      name or the pinyin, with the family name) in a line of its own near
 *      the Chinese name: just below it, or after the title below it.
 *   2. Only a note within three name heights of the name's box is taken,
 *      the nearest first; a job title or a company in Latin letters reads
 *      as words too and stays a note, and a line holding a word of places
 *      stays what it is, so no address is lost.
 *   3. The first step may have typed the English name as a title or a
 *      company (a Latin line next to the name, where a title stands): such a
 *      slot is taken too when it reads as a person's name
 *      (LooksLikeLatinPersonName: not mostly words of the list, as "Sales
 *      Manager" or "Acme Trading" are).
 */
void AddEnglishNameOfChineseName(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  int name = -1;
  for (int i = 0; i < count && name < 0; ++i) {
    if (result->FieldCode[i] == kHintName && HoldsChineseName(result->text[i], SlotTextLength(result, i))) name = i;
  }
  if (name < 0) return;
  const SlotRect a = result->rect[name];
  const int reach = 3 * a.h;
  int best = -1, bestGap = 0;
  int from[kSlotTextUnits];
  bool flip[kSlotTextUnits];
  for (int i = 0; i < count; ++i) {
    // A line of letters alone is no address: the first step takes a line
    // below the title's for one.
    const int code = result->FieldCode[i];
    const bool typed = code == kHintTitle || code == kHintCompany;  // note 3
    if (code != kNoteFieldCode && code != kHintAddress && !typed) continue;
    const int n = SlotTextLength(result, i);
    if (n <= 0 || LooksLikeLatinTitle(result->text[i], n) || EndsWithCompanyWord(result->text[i], n)) continue;
    if (typed && !LooksLikeLatinPersonName(result->text[i], n, latinWords)) continue;
    if (HoldsPlaceWord(result->text[i], n)) continue;
    if (RepairedEnglishName(result->text[i], n, from, flip) < 0) continue;
    const SlotRect b = result->rect[i];
    const int below = b.y - (a.y + a.h), above = a.y - (b.y + b.h);
    const int gap = below > above ? below : above;
    const int apart = b.x > a.x + a.w ? b.x - (a.x + a.w) : (a.x > b.x + b.w ? a.x - (b.x + b.w) : 0);
    if (gap > reach || apart > reach) continue;
    if (best < 0 || gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  if (best < 0) return;
  const int length = RepairedEnglishName(result->text[best], SlotTextLength(result, best), from, flip);
  for (int j = 0; j < length; ++j) {  // from[j] >= j: moving down in place is safe
    const int k = from[j];
    uint16_t c = result->text[best][k];
    if (flip[j]) c = IsUpperLatin(c) ? static_cast<uint16_t>(c - 'A' + 'a') : static_cast<uint16_t>(c - 'a' + 'A');
    result->text[best][j] = c;
    result->charInfo[best][j] = result->charInfo[best][k];
    result->charRect[best][j] = result->charRect[best][k];
  }
  for (int j = length; j < kSlotTextUnits; ++j) {
    result->text[best][j] = 0;
    result->charInfo[best][j] = 0;
    result->charRect[best][j] = SlotRect{};
  }
  result->FieldCode[best] = kHintName;
}

}  // namespace engine
