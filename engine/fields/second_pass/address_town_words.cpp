// address_town_words.cpp: the town before a US address's state and post
// code, put back from a reading a few letters off.
//
//   int   TownStart()
//   void  RespellTown()
//   void  SpellTownsBeforeStateCodes()

#include "engine/fields/second_pass/address_town_words.h"

#include <cstring>
#include <iterator>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_near_words.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Note 1 of SpellTownsBeforeStateCodes: the town names most often shared by
// many places of the country, small letters.
const char* const kTownNames[] = {
    "arlington",  "ashford",    "ashland",    "auburn",     "bedford",     "belmont",     "bristol",
    "brookfield", "burlington", "camden",     "canton",     "centerville", "chester",     "clarksville",
    "clayton",    "cleveland",  "clifton",    "clinton",    "columbia",    "concord",     "dayton",
    "dover",      "fairfield",  "fairview",   "franklin",   "georgetown",  "glendale",    "greenville",
    "greenwood",  "hamilton",   "hanover",    "hudson",     "jackson",     "jamestown",   "kingsbridge",
    "kingston",   "lakewood",   "lancaster",  "lebanon",    "lexington",   "lincoln",     "madison",
    "manchester", "marion",     "mayfield",   "milford",    "milton",      "monroe",      "newport",
    "newton",     "oakland",    "oxford",     "plymouth",   "portland",    "princeton",   "richmond",
    "riverside",  "riverton",   "rochester",  "salem",      "shelby",      "springfield", "troy",
    "union",      "vernon",     "warren",     "washington", "westfield",   "weston",      "winchester",
};

constexpr int kZipDigits = 5;
constexpr int kShortestTown = 3;  // letters

bool IsTokenUnit(uint16_t c) { return IsLatinOrDigit(c) || c == '|'; }

// Where the town word closing before the mark at t[m] starts, or -1: it
// holds three letters or more and stands after the text's start, a blank or
// a comma, with no hyphen on either side.
int TownStart(const uint16_t* t, int m) {
  int b = m;
  int letters = 0;
  while (b > 0 && IsTokenUnit(t[b - 1])) letters += IsLatinLetter(t[--b]) ? 1 : 0;
  if (b == m || letters < kShortestTown) return -1;
  if (b > 0 && t[b - 1] != ' ' && t[b - 1] != ',') return -1;
  return b;
}

// Writes name over the units [b, e) of the slot's text: in capitals when
// more than half the letters there were, else capitalised.
void RespellTown(RecognitionResult* r, int slot, int b, int e, const char* name) {
  int capitals = 0, letters = 0;
  for (int k = b; k < e; ++k) {
    letters += IsLatinLetter(r->text[slot][k]) ? 1 : 0;
    capitals += IsUpperLatin(r->text[slot][k]) ? 1 : 0;
  }
  const bool allCapitals = 2 * capitals > letters && capitals > 1;
  const int m = static_cast<int>(std::strlen(name));
  if (e - b > m) RemoveSlotUnits(r, slot, b + m, e - b - m);
  for (int k = e - b; k < m; ++k) {
    if (!InsertSlotUnit(r, slot, b + k, ' ')) return;  // no room: left as read
  }
  for (int k = 0; k < m; ++k) {
    const uint16_t c = static_cast<uint16_t>(name[k]);
    r->text[slot][b + k] = allCapitals || k == 0 ? ToUpperLatin(c) : c;
  }
}

// Whether t[s ..) opens with two capitals, a blank and five digits standing
// alone (n units in all).
bool StateAndZipAt(const uint16_t* t, int n, int s) {
  if (s + 3 + kZipDigits > n || !IsUpperLatin(t[s]) || !IsUpperLatin(t[s + 1]) || t[s + 2] != ' ') return false;
  for (int k = 0; k < kZipDigits; ++k) {
    if (!IsDigit(t[s + 3 + k])) return false;
  }
  return s + 3 + kZipDigits == n || !IsDigit(t[s + 3 + kZipDigits]);
}

void SpellSlotTowns(RecognitionResult* r, int slot) {
  for (int s = 3; s < SlotTextLength(r, slot); ++s) {
    const uint16_t* t = r->text[slot];
    const int n = SlotTextLength(r, slot);
    if (t[s - 1] != ' ' || (t[s - 2] != ',' && t[s - 2] != '.') || !StateAndZipAt(t, n, s)) continue;
    const int m = s - 2;
    const int b = TownStart(t, m);
    if (b < 0) continue;
    const char* name = NearestListedWord(t + b, m - b, kTownNames, static_cast<int>(std::size(kTownNames)));
    if (name == nullptr) continue;
    RespellTown(r, slot, b, m, name);
    s = b + static_cast<int>(std::strlen(name)) + 2;
  }
}

}  // namespace

/*
 * SpellTownsBeforeStateCodes
 *   result   the result record
 * Notes:
 *   1. A US address names its town just before the state's two capitals and
 *      the five digits of its post code ("Fairview, NY 10001"); that place
 *      tells the word is a town. No list holds every town, but a few names
 *      are shared by many places and stand on many cards; small print reads
 *      a letter or two of them as others ("Farview", "Kingsundge").
 *   2. The word is put back only as NearestListedWord allows: look-alikes
 *      and lost or split letters within the budget of the name's length,
 *      one name alone nearest.
 */
void SpellTownsBeforeStateCodes(RecognitionResult* result) { ForEachLatinAddressSlot(result, SpellSlotTowns); }

}  // namespace engine
