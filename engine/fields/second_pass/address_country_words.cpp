// address_country_words.cpp: the country closing a Latin address put back
// from its look-alikes.
//
//   bool         OneLetterOff()
//   const char*  CountryFor()
//   void         SpellAddressCountryWords()

#include "engine/fields/second_pass/address_country_words.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Countries an address closes with, in small letters (note 1).
const char* const kCountries[] = {"japan",  "vietnam", "singapore", "malaysia", "thailand",  "indonesia",
                                  "taiwan", "korea",   "china",     "canada",   "australia", "philippines"};

constexpr int kShortestCountry = 5;

// Note 3: whether the letters w[0 .. n), case aside, spell word with one
// letter read as another.
bool OneLetterOff(const uint16_t* w, int n, const char* word) {
  if (static_cast<int>(std::strlen(word)) != n) return false;
  int off = 0;
  for (int k = 0; k < n; ++k) off += ToLowerLatin(w[k]) == static_cast<uint16_t>(word[k]) ? 0 : 1;
  return off == 1;
}

// The country the letters w[0 .. n) spell, case aside, or stand for by one
// look-alike; null for none or two.
const char* CountryFor(const uint16_t* w, int n) {
  const char* found = nullptr;
  for (const char* country : kCountries) {
    bool same = static_cast<int>(std::strlen(country)) == n;
    for (int k = 0; k < n && same; ++k) same = ToLowerLatin(w[k]) == static_cast<uint16_t>(country[k]);
    if (same) return country;
    if (!OneLookAlikeFrom(w, n, country) && !OneLetterOff(w, n, country)) continue;
    if (found != nullptr) return nullptr;
    found = country;
  }
  return found;
}

// Note 4: the start of the letters of the closing run t[b .. n) when they
// are glued to a post code's digits (three or more after a hyphen or a
// blank: "123-4567Japon"), or -1.
int GluedCountryStart(const uint16_t* t, int b, int n) {
  int l = b;
  while (l < n && IsDigit(t[l])) ++l;
  if (l - b < 3 || l == n || !IsLatinLetter(t[l]) || b == 0 || (t[b - 1] != '-' && t[b - 1] != ' ')) return -1;
  return n - l >= kShortestCountry && CountryFor(t + l, n - l) != nullptr ? l : -1;
}

// Note 5: the one country whose name opens with the letters w[0 .. n),
// case aside, or null.
const char* CountryOpeningWith(const uint16_t* w, int n) {
  const char* found = nullptr;
  for (const char* country : kCountries) {
    if (static_cast<int>(std::strlen(country)) <= n) continue;
    bool same = true;
    for (int k = 0; k < n && same; ++k) same = ToLowerLatin(w[k]) == static_cast<uint16_t>(country[k]);
    if (!same) continue;
    if (found != nullptr) return nullptr;
    found = country;
  }
  return found;
}

// Note 5: whether t[0 .. end) closes with a post code before its blank or
// comma: "NNN-NNNN", or six digits standing alone (five are a state's zip
// code, which a state's two capitals may follow).
bool PostCodeCloses(const uint16_t* t, int end) {
  while (end > 0 && (t[end - 1] == ' ' || t[end - 1] == ',')) --end;
  int digits = 0;
  while (end > 0 && IsDigit(t[end - 1])) --end, ++digits;
  if (digits == 6) return end == 0 || t[end - 1] == ' ';
  if (digits != 4 || end < 4 || t[end - 1] != '-') return false;
  return IsDigit(t[end - 2]) && IsDigit(t[end - 3]) && IsDigit(t[end - 4]) && (end == 4 || !IsDigit(t[end - 5]));
}

void SpellCountry(RecognitionResult* r, int slot) {
  uint16_t* t = r->text[slot];
  int n = SlotTextLength(r, slot);
  while (n > 0 && t[n - 1] == ' ') --n;
  int b = n;
  while (b > 0 && (IsLatinOrDigit(t[b - 1]) || t[b - 1] == '|')) --b;
  const int glued = GluedCountryStart(t, b, n);
  if (glued > 0 && InsertSlotUnit(r, slot, glued, ' ')) {  // note 4
    b = glued + 1;
    ++n;
  }
  if (b == 0 || (t[b - 1] != ' ' && t[b - 1] != ',') || !IsLatinLetter(t[b])) return;
  const char* country = nullptr;
  bool cut = false;
  if (n - b >= kShortestCountry) {
    country = CountryFor(t + b, n - b);
  } else if (n - b >= 2 && PostCodeCloses(t, b)) {  // note 5
    bool letters = true;
    for (int k = b; k < n; ++k) letters = letters && IsLatinLetter(t[k]);
    country = letters ? CountryOpeningWith(t + b, n - b) : nullptr;
    cut = true;
  }
  if (country == nullptr) return;
  int capitals = 0;
  for (int k = b; k < n; ++k) capitals += IsUpperLatin(t[k]) ? 1 : 0;
  const bool allCapitals = cut ? capitals == n - b : 2 * capitals > n - b;
  const int m = static_cast<int>(std::strlen(country));
  if (n - b > m) RemoveSlotUnits(r, slot, b + m, n - b - m);
  for (int k = n - b; k < m; ++k) {
    if (!InsertSlotUnit(r, slot, b + k, ' ')) return;
  }
  for (int k = 0; k < m; ++k) {
    const uint16_t c = static_cast<uint16_t>(country[k]);
    t[b + k] = allCapitals || k == 0 ? static_cast<uint16_t>(c - 'a' + 'A') : c;
  }
}

}  // namespace

/*
 * SpellAddressCountryWords
 *   result   the result record
 * Notes:
 *   1. A Latin address printed for abroad closes with its country, one of
 *      few names, set capitalised or in capitals. Small print reads one of
 *      its letters as a look-alike ("Japon", "Vietnom") or a capital as a
 *      small letter of its shape ("JApAN"); the country the word stands
 *      for is spelled in the case most of its letters were read in.
 *   2. Only the word closing the address: inside it a word one letter off a
 *      country ("Chine-ku") is a place's own name.
 *   3. The countries are few and far apart: a closing word of five letters
 *      or more with any one letter read as another ("Jbpan") stands for
 *      the one country it is a letter off, and no place closing an address
 *      is a letter off one.
 *   4. Small print may lose the blank between the post code and the
 *      country ("123-4567Japon"): letters glued to three digits or more
 *      of a number after its hyphen or a blank, that spell a country as in
 *      note 3, get the blank back before them.
 *   5. A line cut short at its right end keeps only the country's first
 *      letters ("123-4567 JA"): a closing word of two to four letters after
 *      a post code ("NNN-NNNN" or six digits; after a zip code of five, two
 *      capitals are a state's), that opens exactly one country's name, is
 *      that name; in capitals when all its letters were read so.
 */
void SpellAddressCountryWords(RecognitionResult* result) { ForEachLatinAddressSlot(result, SpellCountry); }

// The closing word of letters (five or more, after a blank, comma or stop)
// spells a country as SpellAddressCountryWords reads it (note 3 there).
bool ClosesWithCountryWord(const uint16_t* t, int n) {
  if (t == nullptr) return false;
  while (n > 0 && (t[n - 1] == ' ' || t[n - 1] == ',')) --n;
  int b = n;
  while (b > 0 && IsLatinLetter(t[b - 1])) --b;
  if (b == 0 || n - b < kShortestCountry || (t[b - 1] != ' ' && t[b - 1] != ',' && t[b - 1] != '.')) return false;
  return CountryFor(t + b, n - b) != nullptr;
}

}  // namespace engine
