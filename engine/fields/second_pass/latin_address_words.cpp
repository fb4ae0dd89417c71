// latin_address_words.cpp: a Latin address's words and marks put back from
// their look-alikes.
//
//   const char*  NearestAddressWord()
//   bool         OneLookAlikeFrom(), SpellsAddressWord()
//   void         ForEachLatinAddressSlot()
//   void         ForEachAddressSlotWithoutChinese()
//   void         SpellLatinAddressWords()

#include "engine/fields/second_pass/latin_address_words.h"

#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"

namespace engine {

namespace {

// The words that name the kind of a road, a building or a part of one, or
// an area, in English addresses; small letters.
const char* const kAddressWords[] = {
    "avenue", "boulevard", "building", "center", "centre", "city",  "court",  "district", "drive",
    "floor",  "house",     "lane",     "park",   "place",  "plaza", "road",   "square",   "station",
    "street", "suite",     "tower",    "unit",   "ward",   "annex",
};

// Units of one shape class, small letters and digits; a unit read for
// another of its class is a look-alike.
const char* const kShapeClasses[] = {"aeoc0", "ilftj1|", "hb8", "nu", "s5"};

// A pair of units read for one letter: the pair, then the letter.
const char* const kPairLookAlikes[][2] = {{"rn", "m"}, {"cl", "d"}, {"li", "h"}, {"vv", "w"}};

constexpr int kShortestAddressWord = 4;
constexpr int kLongestAddressWord = 12;
constexpr int kLongestHousePart = 2;  // "1-10-22": a block's and a house's parts

uint16_t FoldedAddressUnit(uint16_t c) { return IsLatinLetter(c) ? ToLowerLatin(c) : c; }

bool SameAddressShapeClass(uint16_t a, uint16_t b) {
  for (const char* shape : kShapeClasses) {
    if (a < 128 && b < 128 && std::strchr(shape, a) != nullptr && std::strchr(shape, b) != nullptr) return true;
  }
  return false;
}

// Whether the folded units f[0 .. n) spell word with one unit a look-alike.
bool OneLookAlikeOffWord(const uint16_t* f, int n, const char* word) {
  if (static_cast<int>(std::strlen(word)) != n) return false;
  int off = 0;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = static_cast<uint16_t>(word[k]);
    if (f[k] == c) continue;
    if (++off > 1 || !SameAddressShapeClass(f[k], c)) return false;
  }
  return off == 1;
}

// Whether the folded units f[0 .. n) spell word with one letter read as a pair.
bool OnePairOffWord(const uint16_t* f, int n, const char* word) {
  const int m = static_cast<int>(std::strlen(word));
  if (n != m + 1) return false;
  for (int p = 0; p < m; ++p) {
    for (const auto& pair : kPairLookAlikes) {
      if (word[p] != pair[1][0] || f[p] != static_cast<uint16_t>(pair[0][0]) ||
          f[p + 1] != static_cast<uint16_t>(pair[0][1])) {
        continue;
      }
      bool same = true;
      for (int k = 0; k < p && same; ++k) same = f[k] == static_cast<uint16_t>(word[k]);
      for (int k = p + 1; k < m && same; ++k) same = f[k + 1] == static_cast<uint16_t>(word[k]);
      if (same) return true;
    }
  }
  return false;
}

// The address word w[0 .. n) spells (*spelled true) or, failing that, the
// one it stands for by one look-alike (*spelled false); null for none or two.
const char* AddressWordFor(const uint16_t* w, int n, bool* spelled) {
  *spelled = false;
  if (w == nullptr || n < kShortestAddressWord || n > kLongestAddressWord) return nullptr;
  uint16_t f[kLongestAddressWord];
  for (int k = 0; k < n; ++k) f[k] = FoldedAddressUnit(w[k]);
  const char* found = nullptr;
  for (const char* word : kAddressWords) {
    const int m = static_cast<int>(std::strlen(word));
    bool same = m == n;
    for (int k = 0; k < n && same; ++k) same = f[k] == static_cast<uint16_t>(word[k]);
    if (same) {
      *spelled = true;
      return word;
    }
    if (!OneLookAlikeOffWord(f, n, word) && !OnePairOffWord(f, n, word)) continue;
    if (found != nullptr) return nullptr;  // two words: neither is clear
    found = word;
  }
  return found;
}

// Note 5: whether the letters w[0 .. n) are set in no case a word takes
// (small letters, capitals, or a capital and small letters): "TOwer".
bool OddlyCased(const uint16_t* w, int n) {
  int capitals = 0, small = 0;
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(w[k])) return false;
    capitals += IsUpperLatin(w[k]) ? 1 : 0;
    small += IsLowerLatin(w[k]) ? 1 : 0;
  }
  if (capitals == 0 || small == 0) return false;
  return !(capitals == 1 && IsUpperLatin(w[0]));
}

// Note 5: where an address word run into the name before it starts in the
// units [b, e): a capital after a small letter, three letters or more
// before it, the rest an address word ("OfuneTOwer"); -1 for none.
int GluedAddressWordStart(const uint16_t* t, int b, int e) {
  for (int p = b + 3; p + kShortestAddressWord <= e; ++p) {
    if (!IsLatinLetter(t[p - 1])) return -1;
    if (!IsLowerLatin(t[p - 1]) || !IsUpperLatin(t[p])) continue;
    bool spelled = false;
    if (AddressWordFor(t + p, e - p, &spelled) != nullptr) return p;
  }
  return -1;
}

bool IsAddressWordUnit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c) || c == '|'; }

// Writes the address word over the units [b, e) of the slot's text, in the
// case they were set in; a pair read for one letter loses its second unit.
void RespellAddressWord(RecognitionResult* r, int slot, int b, int e, const char* word) {
  uint16_t* t = r->text[slot];
  int capitals = 0, letters = 0;
  for (int k = b; k < e; ++k) {
    letters += IsLatinLetter(t[k]) ? 1 : 0;
    capitals += IsUpperLatin(t[k]) ? 1 : 0;
  }
  const bool allCapitals = capitals > 1 && capitals == letters;
  const bool capitalised = IsUpperLatin(t[b]) || IsDigit(t[b]);
  const int m = static_cast<int>(std::strlen(word));
  if (e - b > m) RemoveSlotUnits(r, slot, b + m, e - b - m);
  for (int k = 0; k < m; ++k) {
    uint16_t c = static_cast<uint16_t>(word[k]);
    if (allCapitals || (k == 0 && capitalised)) c = static_cast<uint16_t>(c - 'a' + 'A');
    t[b + k] = c;
  }
}

// Note 3: whether t[k], a stop between two digits, stands in a house number
// joined by hyphens ("1-10.22").
bool StopInHyphenedNumber(const uint16_t* t, int n, int k) {
  int b = k - 1;
  while (b >= 0 && IsDigit(t[b])) --b;
  int e = k + 1;
  while (e < n && IsDigit(t[e])) ++e;
  if (k - 1 - b > kLongestHousePart || e - k - 1 > kLongestHousePart) return false;  // "093.2": a post code's
  if (b > 0 && t[b] == '-' && IsDigit(t[b - 1])) return true;
  return e + 1 < n && t[e] == '-' && IsDigit(t[e + 1]);
}

// Note 2: whether the letters [b, e) close with "kho" after a small letter,
// a place name's "-cho" whose hyphen ran into the c.
bool EndsInRunTogetherCho(const uint16_t* t, int b, int e) {
  if (e - b < kShortestAddressWord + 2) return false;
  return t[e - 3] == 'k' && t[e - 2] == 'h' && t[e - 1] == 'o' && IsLowerLatin(t[e - 4]);
}

// Note 6: a 0 read for the o of a word of two letters and an o standing
// alone at t[k .. k + 3): between two letters ("H0a") or closing two small
// letters ("ch0").
void ReadZeroInShortWord(uint16_t* t, int n, int k) {
  const bool alone = (k == 0 || !IsAddressWordUnit(t[k - 1])) && (k + 3 == n || !IsAddressWordUnit(t[k + 3]));
  if (!alone) return;
  if (IsLatinLetter(t[k]) && t[k + 1] == '0' && IsLowerLatin(t[k + 2])) t[k + 1] = 'o';
  if (IsLowerLatin(t[k]) && IsLowerLatin(t[k + 1]) && t[k + 2] == '0') t[k + 2] = 'o';
}

// Note 8: an h read as b after a c between small letters, before a vowel
// ("Okocbi").
void ReadHAfterC(uint16_t* t, int b, int e) {
  for (int k = b + 2; k + 1 < e; ++k) {
    const uint16_t v = t[k + 1];
    const bool vowel = v == 'a' || v == 'e' || v == 'i' || v == 'o' || v == 'u';
    if (t[k] == 'b' && t[k - 1] == 'c' && IsLowerLatin(t[k - 2]) && vowel) t[k] = 'h';
  }
}

bool IsLatinVowel(uint16_t c) {
  const uint16_t v = ToLowerLatin(c);
  return v == 'a' || v == 'e' || v == 'i' || v == 'o' || v == 'u';
}

// Note 9: a j after a letter other than i, before a consonant, read for an
// i ("Bjnh", "Rjtao").
void ReadIsBeforeConsonants(uint16_t* t, int b, int e) {
  for (int k = b + 1; k < e; ++k) {
    if (t[k] != 'j' || !IsLatinLetter(t[k - 1]) || ToLowerLatin(t[k - 1]) == 'i') continue;
    if (k + 1 < e && IsLowerLatin(t[k + 1]) && !IsLatinVowel(t[k + 1]) && t[k + 1] != 'y') t[k] = 'i';
  }
}

// Note 9: whether t[k], an 8 opening a word, is a B: small letters follow
// it, two or more, closing the word before a blank, a comma or a stop
// ("8oo-1234" is a number), and they are no ordinal's ending ("8th").
bool OpensWithBAsEight(const uint16_t* t, int n, int k) {
  if (t[k] != '8' || (k > 0 && t[k - 1] != ' ' && t[k - 1] != ',')) return false;
  int e = k + 1;
  while (e < n && IsLowerLatin(t[e])) ++e;
  if (e - k - 1 < 2 || (e < n && t[e] != ' ' && t[e] != ',' && t[e] != '.')) return false;
  const bool ordinal = e - k - 1 == 2 && ((t[k + 1] == 't' && t[k + 2] == 'h') || (t[k + 1] == 's' && t[k + 2] == 't') ||
                                         (t[k + 1] == 'n' && t[k + 2] == 'd') || (t[k + 1] == 'r' && t[k + 2] == 'd'));
  return !ordinal;
}

// Note 7: whether the word [b, e) opens with an X, an l or I and a small
// letter ("Xlill").
bool OpensWithMAsXl(const uint16_t* t, int b, int e) {
  return e - b >= 4 && t[b] == 'X' && (t[b + 1] == 'l' || t[b + 1] == 'I') && IsLowerLatin(t[b + 2]);
}

void SpellAddressSlot(RecognitionResult* r, int slot) {
  uint16_t* t = r->text[slot];
  for (int k = 0; k < SlotTextLength(r, slot);) {
    const int n = SlotTextLength(r, slot);
    if (OpensWithBAsEight(t, n, k)) t[k] = 'B';  // note 9
    if (!IsLatinLetter(t[k])) {
      if (t[k] == '.' && k > 0 && k + 1 < n && IsDigit(t[k - 1]) && IsDigit(t[k + 1]) &&
                 StopInHyphenedNumber(t, n, k)) {
        t[k] = '-';
      }
      ++k;
      continue;
    }
    if (k > 0 && IsAddressWordUnit(t[k - 1])) {  // inside a number word ("23F")
      ++k;
      continue;
    }
    int e = k;
    while (e < n && IsAddressWordUnit(t[e])) ++e;
    if (OpensWithMAsXl(t, k, e)) {  // note 7: the word read again from its M
      RemoveSlotUnits(r, slot, k + 1, 1);
      t[k] = 'M';
      continue;
    }
    ReadHAfterC(t, k, e);
    ReadIsBeforeConsonants(t, k, e);
    if (e - k == 3) ReadZeroInShortWord(t, n, k);
    const int glued = GluedAddressWordStart(t, k, e);
    if (glued > 0 && InsertSlotUnit(r, slot, glued, ' ')) {
      k = glued + 1;
      ++e;
    }
    bool spelled = false;
    const char* word = AddressWordFor(t + k, e - k, &spelled);
    if (word != nullptr && (!spelled || OddlyCased(t + k, e - k))) {
      RespellAddressWord(r, slot, k, e, word);
      e = k + static_cast<int>(std::strlen(word));
    } else if (EndsInRunTogetherCho(t, k, e) && (e == n || t[e] == ',' || t[e] == ' ')) {
      if (InsertSlotUnit(r, slot, e - 3, '-')) {
        t[e - 2] = 'c';
        ++e;
      }
    }
    k = e;
  }
}

}  // namespace

/*
 * NearestAddressWord
 * See the header.
 */
const char* NearestAddressWord(const uint16_t* w, int n) {
  bool spelled = false;
  const char* word = AddressWordFor(w, n, &spelled);
  return spelled ? nullptr : word;  // an address word already needs none
}

/*
 * OneLookAlikeFrom
 * See the header.
 */
bool OneLookAlikeFrom(const uint16_t* w, int n, const char* word) {
  if (w == nullptr || n < 1 || n > kLongestAddressWord) return false;
  uint16_t f[kLongestAddressWord];
  for (int k = 0; k < n; ++k) f[k] = FoldedAddressUnit(w[k]);
  return OneLookAlikeOffWord(f, n, word) || OnePairOffWord(f, n, word);
}

/*
 * ForEachLatinAddressSlot
 * See the header.
 */
void ForEachLatinAddressSlot(RecognitionResult* result, void (*mend)(RecognitionResult*, int)) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const int n = SlotTextLength(result, i);
    if (n == 0 || AnyCjkOrAbove(result->text[i], n) || HoldsWebMark(result->text[i], n)) continue;
    mend(result, i);
  }
}

/*
 * ForEachAddressSlotWithoutChinese
 * See the header.
 */
void ForEachAddressSlotWithoutChinese(RecognitionResult* result, void (*mend)(RecognitionResult*, int)) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintAddress) continue;
    const int n = SlotTextLength(result, i);
    if (n > 0 && !AnyCjkOrAbove(result->text[i], n)) mend(result, i);
  }
}

/*
 * SpellsAddressWord
 * See the header.
 */
bool SpellsAddressWord(const uint16_t* w, int n) {
  bool spelled = false;
  return AddressWordFor(w, n, &spelled) != nullptr && spelled;
}

/*
 * SpellLatinAddressWords
 *   result   the result record
 * Notes:
 *   1. The words naming a road's or a building's kind (Street, Road,
 *      Centre, Tower, Building, Floor, Suite) are few and fixed; in small
 *      print one letter of them is read as a look-alike of its shape
 *      ("Centro", "Statfon"). Other words of an address are names that no
 *      list holds, and stay.
 *   2. A Japanese address names its quarter with "-cho" after the place
 *      name; set tight, the hyphen touches the c and the two read as k
 *      ("Kikahakukho"). No English word of an address ends so.
 *   3. House numbers join their parts of one or two digits by hyphens
 *      ("1-10-22"); a stop between two of their digits is a hyphen whose
 *      ends were lost. A stop in a number without a hyphen ("3.5") stays,
 *      as does one beside a longer run ("329-093.2", a post code's).
 *   4. A comma read against the next word ("5598,Japan") is left: cards
 *      print addresses so too, and the boxes the reading leaves do not
 *      tell a lost blank from one never printed.
 *   5. A capital set tight after a name's last letter loses the blank
 *      between them, and a small letter of the same shape is read as its
 *      capital ("OfuneTOwer"): an address word closing a run of letters
 *      after a capital gets its blank back, and one set in no case a word
 *      takes is spelled capitalised.
 *   6. Words of three units are names ("Hoa", the "cho" of "-cho") that no
 *      list holds and the rule for longer words passes over; a 0 between
 *      a letter and a small letter, or after two small letters, is their
 *      o. A number's run ("10F", "B20") holds at most one letter.
 *   7. A capital M set small splits into a slanting stroke and an upright
 *      one, read X and l or I ("Xlill"); no word of an address opens with
 *      X and an l or I before a small letter, so the pair is the M.
 *   8. Set small in a serif face, an h's arch closes and it reads as b; no
 *      word, English or romanised, sets b after c, and a c between a small
 *      letter and a b before a vowel is the c of "ch" ("Okocbi").
 *   9. In a sans face set small, an i's dot joins its stem into a j and a
 *      B's bowls close into an 8. A j stands before a vowel in English,
 *      romanised and Vietnamese words alike, so one before a consonant is
 *      an i (a j after an i is Dutch "ij" and stays; one closing a word is
 *      as often a split u, and stays); no
 *      word opens with an 8 and small letters but an ordinal ("8th"), so
 *      that 8 is a B ("8jnh" reads "Binh").
 */
void SpellLatinAddressWords(RecognitionResult* result) { ForEachLatinAddressSlot(result, SpellAddressSlot); }

}  // namespace engine
