// address_near_words.cpp: the fixed words of a Latin address put back from
// readings two or three letters off.
//
//   const char*  NearestFixedAddressWord(), NearestListedWord()
//   void         SpellNearAddressWords()

#include "engine/fields/second_pass/address_near_words.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cstring>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

// Note 1: words printed alike on every card of their kind, small letters:
// the kinds of roads, buildings and their parts, the countries addresses
// close with and the largest cities of East Asia and of the world.
const char* const kFixedWords[] = {
    // roads, buildings, areas
    "avenue", "boulevard", "building", "center", "centre", "court", "district", "drive", "floor", "house", "lane",
    "park", "place", "plaza", "road", "square", "station", "street", "suite", "tower", "unit", "ward", "annex",
    "city",
    // countries
    "japan", "vietnam", "singapore", "malaysia", "thailand", "indonesia", "taiwan", "korea", "china", "canada",
    "australia", "philippines",
    // large cities
    "tokyo", "osaka", "kyoto", "kobe", "nagoya", "sapporo", "fukuoka", "kawasaki", "saitama", "hiroshima", "sendai",
    "chiba", "yokohama", "kitakyushu", "niigata", "hamamatsu", "okayama", "kumamoto", "shizuoka", "sagamihara",
    "hanoi", "bangkok", "jakarta", "manila", "seoul", "busan", "taipei", "shanghai", "beijing", "shenzhen",
    "guangzhou", "mumbai", "delhi", "dubai", "london", "paris", "berlin", "madrid", "sydney", "melbourne", "toronto",
    "vancouver", "chicago", "houston", "seattle", "boston"};

// Units of one shape class, small letters and digits (note 2).
const char* const kShapeClasses[] = {"aeoc0", "ilftj1|", "hb8", "nu", "s5", "frt"};

// Units read for letters of another count: the reading, then the letters.
const char* const kCountLookAlikes[][2] = {{"rn", "m"}, {"rr", "m"},  {"cl", "d"}, {"li", "h"},
                                           {"vv", "w"}, {"n", "ri"}, {"m", "in"}};

constexpr int kLongestWord = 16;
constexpr int kShortestToken = 3;
constexpr int kLookAlikeCost = 2;
constexpr int kOtherUnitCost = 3;
constexpr int kFarCost = 1000;
constexpr int kShortWord = 5;  // read with look-alikes and lost units only (note 3)

bool SameShapeClass(uint16_t a, uint16_t b) {
  for (const char* shape : kShapeClasses) {
    if (a < 128 && b < 128 && std::strchr(shape, a) != nullptr && std::strchr(shape, b) != nullptr) return true;
  }
  return false;
}

uint16_t Folded(uint16_t c) { return ToLowerLatin(c); }

// Whether the folded units f[i ..) open with the units of s.
bool OpensWith(const uint16_t* f, int n, int i, const char* s) {
  const int m = static_cast<int>(std::strlen(s));
  if (i + m > n) return false;
  for (int k = 0; k < m; ++k) {
    if (f[i + k] != static_cast<uint16_t>(s[k])) return false;
  }
  return true;
}

// Note 2: what reading word (small letters) as w[0 .. n) costs, case aside
// (NearestFixedAddressWord), a unit read as an unlike one costing unlike.
int MisreadCost(const uint16_t* w, int n, const char* word, int unlike) {
  const int m = static_cast<int>(std::strlen(word));
  if (w == nullptr || n < 0 || n > kLongestWord || m > kLongestWord) return kFarCost;
  uint16_t f[kLongestWord];
  uint16_t g[kLongestWord];
  for (int k = 0; k < n; ++k) f[k] = Folded(w[k]);
  for (int k = 0; k < m; ++k) g[k] = static_cast<uint16_t>(word[k]);
  int cost[kLongestWord + 1][kLongestWord + 1];
  for (auto& row : cost) std::fill(std::begin(row), std::end(row), kFarCost);
  cost[0][0] = 0;
  for (int i = 0; i <= n; ++i) {
    for (int j = 0; j <= m; ++j) {
      const int d = cost[i][j];
      if (d >= kFarCost) continue;
      if (i < n && j < m) {
        const int unit = f[i] == g[j] ? 0 : (SameShapeClass(f[i], g[j]) ? kLookAlikeCost : unlike);
        cost[i + 1][j + 1] = std::min(cost[i + 1][j + 1], d + unit);
      }
      if (i < n) cost[i + 1][j] = std::min(cost[i + 1][j], d + kOtherUnitCost);
      if (j < m) cost[i][j + 1] = std::min(cost[i][j + 1], d + kOtherUnitCost);
      for (const auto& pair : kCountLookAlikes) {
        const int read = static_cast<int>(std::strlen(pair[0]));
        const int meant = static_cast<int>(std::strlen(pair[1]));
        if (!OpensWith(f, n, i, pair[0]) || !OpensWith(g, m, j, pair[1])) continue;
        cost[i + read][j + meant] = std::min(cost[i + read][j + meant], d + kLookAlikeCost);
      }
    }
  }
  return cost[n][m];
}

// Note 3: how far word budgets its misreading.
int CostAllowed(int letters) {
  if (letters <= 4) return 2;
  if (letters == 5) return 3;
  if (letters <= 7) return 5;
  return 6;
}

bool IsTokenUnit(uint16_t c) { return IsLatinOrDigit(c) || c == '|'; }

// Note 4: whether the word closing before t[e] closes there: the text ends,
// or a blank, a comma or a stop closing the text or before a blank follows.
bool EndsWord(const uint16_t* t, int n, int e) {
  if (e == n || t[e] == ' ' || t[e] == ',') return true;
  return t[e] == '.' && (e + 1 == n || t[e + 1] == ' ' || t[e + 1] == ',');
}

// Whether the letters [b, e) are set in no case a word takes ("SIngaPore").
bool OddlyCased(const uint16_t* t, int b, int e) {
  int capitals = 0, small = 0;
  for (int k = b; k < e; ++k) {
    capitals += IsUpperLatin(t[k]) ? 1 : 0;
    small += IsLowerLatin(t[k]) ? 1 : 0;
  }
  return capitals > 0 && small > 0 && !(capitals == 1 && IsUpperLatin(t[b]));
}

// Writes word over the units [b, e) of the slot's text: in capitals when
// more than half the letters there were, else capitalised.
void Respell(RecognitionResult* r, int slot, int b, int e, const char* word) {
  int capitals = 0, letters = 0;
  for (int k = b; k < e; ++k) {
    letters += IsLatinLetter(r->text[slot][k]) ? 1 : 0;
    capitals += IsUpperLatin(r->text[slot][k]) ? 1 : 0;
  }
  const bool allCapitals = 2 * capitals > letters && capitals > 1;
  const int m = static_cast<int>(std::strlen(word));
  if (e - b > m) RemoveSlotUnits(r, slot, b + m, e - b - m);
  for (int k = e - b; k < m; ++k) {
    if (!InsertSlotUnit(r, slot, b + k, ' ')) return;  // no room: left as read
  }
  for (int k = 0; k < m; ++k) {
    const uint16_t c = static_cast<uint16_t>(word[k]);
    r->text[slot][b + k] = allCapitals || k == 0 ? ToUpperLatin(c) : c;
  }
}

// The fixed word [b, e) spells, case aside, or null.
const char* SpelledFixedWord(const uint16_t* t, int b, int e) {
  for (const char* word : kFixedWords) {
    if (static_cast<int>(std::strlen(word)) != e - b) continue;
    bool same = true;
    for (int k = b; k < e && same; ++k) same = Folded(t[k]) == static_cast<uint16_t>(word[k - b]);
    if (same) return word;
  }
  return nullptr;
}

void SpellSlot(RecognitionResult* r, int slot) {
  for (int b = 0; b < SlotTextLength(r, slot);) {
    const uint16_t* t = r->text[slot];
    const int n = SlotTextLength(r, slot);
    if (!IsTokenUnit(t[b])) {
      ++b;
      continue;
    }
    int e = b;
    bool letter = false;
    while (e < n && IsTokenUnit(t[e])) letter = IsLatinLetter(t[e++]) || letter;
    const bool hyphened = (b > 0 && t[b - 1] == '-') || (e < n && t[e] == '-');  // note 4
    if (!letter || hyphened || !EndsWord(t, n, e) || e - b < kShortestToken) {
      b = e;
      continue;
    }
    const char* spelled = SpelledFixedWord(t, b, e);
    const char* word = spelled != nullptr ? (OddlyCased(t, b, e) ? spelled : nullptr)
                                          : NearestFixedAddressWord(t + b, e - b);
    if (word != nullptr) {
      Respell(r, slot, b, e, word);
      e = b + static_cast<int>(std::strlen(word));
    }
    b = e;
  }
}

}  // namespace

/*
 * NearestFixedAddressWord
 * See the header.
 */
const char* NearestFixedAddressWord(const uint16_t* w, int n) {
  return NearestListedWord(w, n, kFixedWords, static_cast<int>(std::size(kFixedWords)));
}

/*
 * NearestListedWord
 * See the header.
 */
const char* NearestListedWord(const uint16_t* w, int n, const char* const* words, int count) {
  if (w == nullptr || words == nullptr || n < kShortestToken || n > kLongestWord) return nullptr;
  const char* best = nullptr;
  int bestCost = kFarCost, nextCost = kFarCost;
  const uint16_t first = Folded(w[0]);
  for (int i = 0; i < count; ++i) {
    const char* word = words[i];
    const int m = static_cast<int>(std::strlen(word));
    if (m == n && MisreadCost(w, n, word, kOtherUnitCost) == 0) return nullptr;  // spelled: nothing to mend
    if (std::abs(m - n) > 2) continue;
    const uint16_t opening = static_cast<uint16_t>(word[0]);
    if (first != opening && !SameShapeClass(first, opening)) continue;
    const int cost = MisreadCost(w, n, word, m <= kShortWord ? kFarCost : kOtherUnitCost);  // note 3
    if (cost > CostAllowed(m)) continue;
    if (cost < bestCost) {
      nextCost = bestCost;
      bestCost = cost;
      best = word;
    } else if (cost < nextCost) {
      nextCost = cost;
    }
  }
  return nextCost == bestCost ? nullptr : best;  // two as near: neither is clear
}

/*
 * SpellNearAddressWords
 *   result   the result record
 * Notes:
 *   1. Beside the names of its streets and places, which no list holds, an
 *      address prints few words that every address shares: a road's or a
 *      building's kind, the country, and most often one of the largest
 *      cities. Small print reads two or three of their letters as others
 *      ("Distnct", "Himshima", "Singepore"); one look-alike is put back
 *      before (SpellLatinAddressWords), these further ones here.
 *   2. The cost of a misreading grows with how unlike the units are: a
 *      look-alike of the same shape costs less than any other unit, and a
 *      letter split in two ("rn" for m) or two letters run into one ("n"
 *      for "ri") as little as a look-alike.
 *   3. A longer word may lie further off and stay clear of other words; a
 *      short one only one look-alike or a lost unit: one unlike unit makes
 *      another word of five letters ("Parks" is no "Paris"). The first letter, set as a
 *      capital, is read as itself or its look-alike, and the word nearest
 *      must be the only one at its cost.
 *   4. A word joined by a hyphen is a part of a place's name ("Chine-ku")
 *      or of a number, and stays; so does one run on past a mark ("Driv.e"
 *      is no "Driv" to lengthen).
 */
void SpellNearAddressWords(RecognitionResult* result) { ForEachLatinAddressSlot(result, SpellSlot); }

}  // namespace engine
