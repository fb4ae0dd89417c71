// address_word_commas.cpp: the comma after a Latin address word read as a
// full stop.
//
//   int   WordLettersBefore()
//   bool  ShortWholeWordBefore()
//   void  ReadStopsAfterAddressWordsAsCommas()
//   void  PutBlanksAfterAddressCommas()
//   bool  IsRoadKind(), OpensNumberedPart()
//   void  PutCommasAfterRoadKinds()

#include "engine/fields/second_pass/address_word_commas.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

constexpr int kShortestWholeWord = 5;  // "Bldg.", "Blvd.", "Ave." are shorter (note 2)

// The letters of the word closing just before t[k], a hyphen between
// letters passed over ("Sample-ku").
int WordLettersBefore(const uint16_t* t, int k) {
  int letters = 0;
  for (int j = k - 1; j >= 0; --j) {
    if (IsLatinLetter(t[j])) {
      ++letters;
    } else if (!(t[j] == '-' && j > 0 && IsLatinLetter(t[j - 1]) && IsLatinLetter(t[j + 1]))) {
      break;
    }
  }
  return letters;
}

// Note 4: whether the units closing just before t[k] are a whole word
// shorter than five letters that the address words hold ("Road", "City"),
// or a number standing alone ("29783", "District 6"), after a blank, a
// comma or the text's start.
bool ShortWholeWordBefore(const uint16_t* t, int k) {
  int b = k;
  while (b > 0 && IsLatinOrDigit(t[b - 1])) --b;
  if (b == k || (b > 0 && t[b - 1] != ' ' && t[b - 1] != ',')) return false;
  bool digits = true;
  for (int j = b; j < k && digits; ++j) digits = IsDigit(t[j]);
  return digits || SpellsAddressWord(t + b, k - b);
}

}  // namespace

/*
 * ReadStopsAfterAddressWordsAsCommas
 *   result   the result record
 * Notes:
 *   1. A Latin address parts its names with commas ("Sample Centre,
 *      Portvale", "Sampleton, CA 90210"); small print blurs a comma's tail
 *      and it reads as a stop, or a stop with the comma joining lines added
 *      after it ("Centre.,").
 *   2. An address's stops close abbreviations, which are short ("Bldg.",
 *      "Ave.", "Fl.", "St."); a word of five letters or more is whole, and
 *      the mark after it is a comma.
 *   3. A stop closing the address is left: nothing tells its comma from a
 *      stop the line ends with.
 *   4. Shorter words are whole too when they are address words ("Road",
 *      "City", "Lane", "Ward"), never cut short; so is a number standing
 *      alone ("CA 33481. USA", "District 6. Portvale"): no abbreviation is
 *      made of digits. A number's stop before a comma stays, though: some
 *      cards print one ("District 9.,") and nothing tells it from a misread.
 */
void ReadStopsAfterAddressWordsAsCommas(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    if (AnyCjkOrAbove(t, n)) continue;
    for (int k = SlotTextLength(result, i) - 2; k > 0; --k) {
      const bool longWord = WordLettersBefore(t, k) >= kShortestWholeWord;
      if (t[k] != '.' || (!longWord && !ShortWholeWordBefore(t, k))) continue;
      if (t[k + 1] == ' ') result->text[i][k] = ',';
      else if (t[k + 1] == ',' && (longWord || !IsDigit(t[k - 1]))) RemoveSlotUnits(result, i, k, 1);
    }
  }
}

/*
 * PutBlanksAfterAddressCommas
 *   result   the result record
 * Notes:
 *   1. Most cards set a blank after the comma parting an address's names;
 *      the blank is narrow, and a reading of tight print can lose it. Some
 *      cards set their commas tight, though, all or most of them: a tight
 *      comma is a lost blank only where the address's other commas have
 *      blanks, more of them than there are tight ones.
 *   2. A comma between two digits is a number's ("1,200") and is left.
 */
void PutBlanksAfterAddressCommas(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    const int n = SlotTextLength(r, i);
    const uint16_t* t = r->text[i];
    auto tight = [t](int k) {
      return t[k] == ',' && IsLatinOrDigit(t[k - 1]) && IsLatinOrDigit(t[k + 1]) &&
             !(IsDigit(t[k - 1]) && IsDigit(t[k + 1]));  // note 2
    };
    int spaced = 0, tightCount = 0;
    for (int k = 1; k + 1 < n; ++k) {
      spaced += t[k] == ',' && t[k + 1] == ' ' ? 1 : 0;
      tightCount += tight(k) ? 1 : 0;
    }
    if (spaced <= tightCount) return;  // note 1
    for (int k = n - 2; k > 0; --k) {
      if (tight(k)) InsertSlotUnit(r, i, k + 1, ' ');
    }
  });
}

namespace {

// Note 1 of PutCommasAfterRoadKinds: the kinds of road a street's name
// closes with, small letters.
const char* const kRoadKinds[] = {"street", "road", "avenue", "lane", "drive"};

bool IsRoadKind(const uint16_t* w, int n) {
  for (const char* kind : kRoadKinds) {
    bool same = static_cast<int>(std::strlen(kind)) == n;
    for (int k = 0; k < n && same; ++k) same = ToLowerLatin(w[k]) == static_cast<uint16_t>(kind[k]);
    if (same) return true;
  }
  return false;
}

// Note 2: whether t[k .. n) opens with a numbered part of an address: a
// '#', or a capitalised word of three letters or more, a blank and a digit
// ("Ward 8", "District 6", "Suite 12").
bool OpensNumberedPart(const uint16_t* t, int k, int n) {
  if (k < n && t[k] == '#') return true;
  if (k >= n || !IsUpperLatin(t[k])) return false;
  int e = k;
  while (e < n && IsLatinLetter(t[e])) ++e;
  return e - k >= 3 && e + 1 < n && t[e] == ' ' && IsDigit(t[e + 1]);
}

}  // namespace

/*
 * PutCommasAfterRoadKinds
 *   result   the result record
 * Notes:
 *   1. A street's name closes with its kind ("Sample Street", "Bay Road"),
 *      and the part after it is set apart with a comma. Small print may
 *      lose that comma's few pixels.
 *   2. After a road's kind the address goes on to a numbered part (a ward,
 *      a district, a suite or a unit's '#'); one set right after the kind
 *      with only a blank between them lost the comma, when the address
 *      parts its other names with commas.
 */
void PutCommasAfterRoadKinds(RecognitionResult* result) {
  ForEachAddressSlotWithoutChinese(result, [](RecognitionResult* r, int i) {
    const int n = SlotTextLength(r, i);
    const uint16_t* t = r->text[i];
    bool commas = false;
    for (int k = 0; k + 1 < n && !commas; ++k) commas = t[k] == ',' && t[k + 1] == ' ';
    if (!commas) return;
    for (int e = n - 2; e > 0; --e) {
      if (t[e] != ' ' || !IsLatinLetter(t[e - 1])) continue;
      int b = e;
      while (b > 0 && IsLatinLetter(t[b - 1])) --b;
      if (b > 0 && t[b - 1] != ' ') continue;
      if (IsRoadKind(t + b, e - b) && OpensNumberedPart(t, e + 1, SlotTextLength(r, i))) InsertSlotUnit(r, i, e, ',');
    }
  });
}

}  // namespace engine
