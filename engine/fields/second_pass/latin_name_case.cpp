// latin_name_case.cpp: one letter case per word of a Latin person's name.
//
//   void  SettleLatinNameCase()

#include "engine/fields/second_pass/latin_name_case.h"

#include <algorithm>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_name_parts.h"

namespace engine {

namespace {

// Whether the text is a name's letters, blanks and the marks names carry.
bool NameUnitsOnly(const uint16_t* t, int n) {
  int letters = 0;
  for (int k = 0; k < n; ++k) {
    const uint16_t c = t[k];
    if (IsLowerLatin(c) || IsUpperLatin(c)) {
      ++letters;
    } else if (c != ' ' && c != '.' && c != '-' && c != '\'') {
      return false;
    }
  }
  return letters >= 2;
}

// Word boundaries: letters run between blanks, stops and hyphens.
bool IsWordUnit(uint16_t c) { return IsLowerLatin(c) || IsUpperLatin(c) || c == '\''; }

// Note 2: a capital after "Mc", "Mac" or an apostrophe is printed so.
bool KeepsInnerCapital(const uint16_t* w, int n) {
  for (int k = 1; k < n; ++k) {
    if (!IsUpperLatin(w[k])) continue;
    if (w[k - 1] == '\'') return true;
    if (k == 2 && w[0] == 'M' && w[1] == 'c') return true;
    if (k == 3 && w[0] == 'M' && w[1] == 'a' && w[2] == 'c') return true;
  }
  return false;
}

// Capitals and small letters after the first letter of the word w[0 .. n).
void CountCases(const uint16_t* w, int n, int* capitals, int* smalls) {
  *capitals = *smalls = 0;
  for (int k = 1; k < n; ++k) {
    *capitals += IsUpperLatin(w[k]) ? 1 : 0;
    *smalls += IsLowerLatin(w[k]) ? 1 : 0;
  }
}

// Calls visit(w, length) with each word of t (n units) in turn.
template <typename Visit>
void ForEachNameWord(uint16_t* t, int n, Visit visit) {
  for (int s = 0; s < n;) {
    if (!IsWordUnit(t[s])) {
      ++s;
      continue;
    }
    int e = s;
    while (e < n && IsWordUnit(t[e])) ++e;
    visit(t + s, e - s);
    s = e;
  }
}

// Sets the case of the words of t; returns whether a unit changed.
bool SettleWords(uint16_t* t, int n) {
  // The case the name's words set whole show: capitals or small letters after
  // their first letter.
  int capitalWords = 0, smallWords = 0;
  ForEachNameWord(t, n, [&](const uint16_t* w, int len) {
    int capitals = 0, smalls = 0;
    CountCases(w, len, &capitals, &smalls);
    if (capitals > 0 && smalls == 0) ++capitalWords;
    if (smalls > 0 && capitals == 0) ++smallWords;
  });
  bool changed = false;
  ForEachNameWord(t, n, [&](uint16_t* w, int len) {
    if (len < 2 || KeepsInnerCapital(w, len)) return;
    int capitals = 0, smalls = 0;
    CountCases(w, len, &capitals, &smalls);
    const bool mixed = capitals > 0 && smalls > 0;
    if (!mixed && IsUpperLatin(w[0])) return;
    bool toCapitals = capitals > smalls;
    if (capitals == smalls) toCapitals = capitalWords > smallWords;
    if (!mixed) toCapitals = smalls == 0;  // a small first letter only
    for (int k = 0; k < len; ++k) {
      const uint16_t c = (k == 0 || toCapitals) ? ToUpperLatin(w[k]) : ToLowerLatin(w[k]);
      changed = changed || c != w[k];
      w[k] = c;
    }
  });
  return changed;
}

// Whether t[k] stands alone between two words of t (n units): a blank
// before it with a word before that, and after it blanks or a stop, then a
// word.
bool StandsAloneBetweenWords(const uint16_t* t, int n, int k) {
  if (k < 1 || t[k - 1] != ' ' || k + 1 >= n || IsWordUnit(t[k + 1])) return false;
  int after = k + 1;
  if (t[after] == '.') ++after;
  if (after >= n || t[after] != ' ') return false;
  while (after < n && t[after] == ' ') ++after;
  if (after >= n || !IsWordUnit(t[after])) return false;
  int before = k - 1;
  while (before >= 0 && t[before] == ' ') --before;
  return before >= 0 && IsWordUnit(t[before]);
}

// Note 4: a small 'l' alone between two words is the initial 'I'.
bool RestoreInitialI(uint16_t* t, int n) {
  bool changed = false;
  for (int k = 1; k < n; ++k) {
    if (t[k] != 'l' || !StandsAloneBetweenWords(t, n, k)) continue;
    t[k] = 'I';
    changed = true;
  }
  return changed;
}

// Note 3: "X  Word" between two words gets the initial's stop.
bool RestoreInitialStops(uint16_t* t, int n) {
  bool changed = false;
  for (int k = 1; k + 3 < n; ++k) {
    if (!IsUpperLatin(t[k]) || t[k + 1] != ' ' || t[k + 2] != ' ') continue;
    if (!IsWordUnit(t[k + 3]) || !StandsAloneBetweenWords(t, n, k)) continue;
    t[k + 1] = '.';
    changed = true;
  }
  return changed;
}

// Note 5: a 0 or a 1 in a word of letters is the o, O, l or I it was read
// for, in the case of the word's other letters after its first.
bool ReadDigitsAsNameLetters(uint16_t* t, int n) {
  bool changed = false;
  for (int s = 0; s < n;) {
    if (!IsLatinOrDigit(t[s])) {
      ++s;
      continue;
    }
    int e = s, letters = 0, capitals = 0, smalls = 0;
    bool otherDigit = false;
    for (; e < n && IsLatinOrDigit(t[e]); ++e) {
      letters += IsLatinLetter(t[e]) ? 1 : 0;
      if (e > s) capitals += IsUpperLatin(t[e]) ? 1 : 0;
      if (e > s) smalls += IsLowerLatin(t[e]) ? 1 : 0;
      otherDigit = otherDigit || (IsDigit(t[e]) && t[e] != '0' && t[e] != '1');
    }
    if (letters >= 2 && !otherDigit && IsLatinLetter(t[s])) {
      const bool inCapitals = capitals > smalls;
      for (int k = s + 1; k < e; ++k) {
        if (!IsDigit(t[k])) continue;
        t[k] = t[k] == '0' ? (inCapitals ? 'O' : 'o') : (inCapitals ? 'I' : 'l');
        changed = true;
      }
    }
    s = e;
  }
  return changed;
}

// Note 7: a small 'l' opening a word of two letters or more whose cell is
// less than half as wide as the line stands high is the capital 'I'. Cells
// with no box are left.
bool ReadOpeningStemsAsI(uint16_t* t, int n, const SlotRect* cells, int lineHeight) {
  bool changed = false;
  for (int k = 0; k + 1 < n; ++k) {
    if (t[k] != 'l' || (k > 0 && IsWordUnit(t[k - 1])) || !IsLatinLetter(t[k + 1])) continue;
    const int height = cells[k].h > 0 ? cells[k].h : lineHeight;
    if (cells[k].w <= 0 || 2 * cells[k].w >= height) continue;
    t[k] = 'I';
    changed = true;
  }
  return changed;
}

// Whether c is a small letter with neither ascender nor descender.
bool IsXHeightLetter(uint16_t c) {
  switch (c) {
    case 'a': case 'c': case 'e': case 'm': case 'n': case 'o': case 'r': case 's': case 'u': case 'v': case 'w': case 'x': case 'z':
      return true;
    default:
      return false;
  }
}

// The tallest box among the small letters of t with neither ascender nor
// descender, 0 without one.
int XHeightOf(const uint16_t* t, int n, const SlotRect* cells) {
  int x = 0;
  for (int k = 0; k < n; ++k) {
    if (IsXHeightLetter(t[k]) && cells[k].h > x) x = cells[k].h;
  }
  return x;
}

// Letters whose capital and small forms differ in size only, and the small
// 'l' that an 'I' reads as.
bool IsSizeOnlyLetter(uint16_t c) {
  switch (c) {
    case 'c': case 'k': case 'o': case 'p': case 's': case 'u': case 'v': case 'w': case 'x': case 'z': case 'l':
      return true;
    default:
      return false;
  }
}

// Note 6: among words set in capitals, a capitalised word whose small
// letters all differ from their capitals in size only is in capitals too.
bool SettleWordAmongCapitals(uint16_t* t, int n) {
  int capitalWords = 0;
  ForEachNameWord(t, n, [&](const uint16_t* w, int len) {
    int capitals = 0, smalls = 0;
    CountCases(w, len, &capitals, &smalls);
    capitalWords += IsUpperLatin(w[0]) && capitals > 0 && smalls == 0 ? 1 : 0;
  });
  bool changed = false;
  ForEachNameWord(t, n, [&](uint16_t* w, int len) {
    if (len < 2 || !IsUpperLatin(w[0]) || capitalWords < 2) return;
    for (int k = 1; k < len; ++k) {
      if (!IsSizeOnlyLetter(w[k])) return;
    }
    for (int k = 1; k < len; ++k) w[k] = w[k] == 'l' ? 'I' : ToUpperLatin(w[k]);
    changed = true;
  });
  return changed;
}

// Whether c is a small letter with an ascender, as tall as an 'f' ('t' and
// 'i' left out: their tops stand lower).
bool IsAscenderLetter(uint16_t c) { return c == 'b' || c == 'd' || c == 'h' || c == 'k' || c == 'l'; }

// Note 8: a small 'f' after a letter of its word whose box stands above the
// word's small letters but lower than the name's small letters with an
// ascender is a 't'. Cells with no box are left.
bool ReadLowFAsT(uint16_t* t, int n, const SlotRect* cells) {
  int ascender = 0;
  for (int k = 0; k < n; ++k) {
    if (IsAscenderLetter(t[k]) && cells[k].h > ascender) ascender = cells[k].h;
  }
  const int xHeight = XHeightOf(t, n, cells);
  if (ascender < 12 || xHeight <= 0) return false;
  bool changed = false;
  for (int k = 1; k < n; ++k) {
    if (t[k] != 'f' || !IsLatinLetter(t[k - 1]) || cells[k].w <= 0) continue;
    const int h = cells[k].h;
    if (100 * h >= 93 * ascender || 100 * h < 105 * xHeight) continue;
    t[k] = 't';
    changed = true;
  }
  return changed;
}

// The middle height of the boxes of the capitals of t (J and Q left out:
// they reach below the line in many faces), 0 with fewer than two.
int CapitalHeightOf(const uint16_t* t, int n, const SlotRect* cells) {
  int heights[kSlotTextUnits];
  int count = 0;
  for (int k = 0; k < n && count < kSlotTextUnits; ++k) {
    if (IsUpperLatin(t[k]) && t[k] != 'J' && t[k] != 'Q' && cells[k].h > 0) heights[count++] = cells[k].h;
  }
  if (count < 2) return 0;
  std::sort(heights, heights + count);
  return heights[count / 2];
}

// Note 9: a word whose small letters without ascender (two or more with a
// box) all stand as tall as the name's capitals is in capitals, its 'l' an
// 'I'. Cells with no box are left out of the count.
bool ReadTallSmallsAsCapitals(uint16_t* t, int n, const SlotRect* cells) {
  const int capitalHeight = CapitalHeightOf(t, n, cells);
  if (capitalHeight <= 0) return false;
  bool changed = false;
  for (int s = 0; s < n;) {
    if (!IsWordUnit(t[s])) {
      ++s;
      continue;
    }
    int e = s, tall = 0, low = 0;
    for (; e < n && IsWordUnit(t[e]); ++e) {
      if (e == s || !IsXHeightLetter(t[e]) || cells[e].h <= 0) continue;
      (10 * cells[e].h >= 9 * capitalHeight ? tall : low) += 1;
    }
    if (tall >= 2 && low == 0) {
      for (int k = s + 1; k < e; ++k) {
        if (!IsLowerLatin(t[k])) continue;
        t[k] = t[k] == 'l' ? 'I' : ToUpperLatin(t[k]);
        changed = true;
      }
    }
    s = e;
  }
  return changed;
}

}  // namespace

/*
 * SettleLatinNameCase
 * See the header, notes 1 to 9.
 */
void SettleLatinNameCase(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  bool chineseName = false;  // note 9: a pinyin name stays as read
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] == kHintName && AnyCjkOrAbove(result->text[i], SlotTextLength(result, i))) chineseName = true;
  }
  for (int i = 0; i < count; ++i) {
    if (i == 1 || i == 2 || result->FieldCode[i] != kHintName) continue;
    uint16_t* t = result->text[i];
    const int n = SlotTextLength(result, i);
    uint16_t read[kSlotTextUnits];  // with its digits read as letters (note 5)
    for (int k = 0; k < n; ++k) read[k] = t[k];
    const bool digits = ReadDigitsAsNameLetters(read, n);
    if (!NameUnitsOnly(read, n)) continue;
    for (int k = 0; k < n; ++k) t[k] = read[k];
    const bool tallSmalls = !chineseName && ReadTallSmallsAsCapitals(t, n, result->charRect[i]);  // capitals as read
    const bool stems = ReadOpeningStemsAsI(t, n, result->charRect[i], result->rect[i].h);
    const bool lowF = ReadLowFAsT(t, n, result->charRect[i]);
    const bool words = SettleWords(t, n);
    const bool amongCapitals = SettleWordAmongCapitals(t, n);
    const bool initialI = RestoreInitialI(t, n);
    const bool stops = RestoreInitialStops(t, n);
    if (digits || stems || lowF || tallSmalls || words || amongCapitals || initialI || stops) WriteLatinNameParts(result, i);
  }
}

}  // namespace engine
