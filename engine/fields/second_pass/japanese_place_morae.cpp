// japanese_place_morae.cpp: the romanised Japanese place names of a Latin
// address mended by their syllables.
//
//   bool  SpellsJapaneseMorae()
//   void  ReadJapanesePlaceNameMorae()

#include "engine/fields/second_pass/japanese_place_morae.h"

#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/address_number_hyphens.h"
#include "engine/fields/second_pass/field_cleanup.h"
#include "engine/fields/second_pass/latin_address_words.h"

namespace engine {

namespace {

constexpr int kShortestPlaceName = 3;

bool IsVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }

// Whether onset (one to three letters) may stand before vowel v.
bool OnsetTakes(const std::string& onset, char v) {
  if (onset.size() == 1) {
    switch (onset[0]) {
      case 'k': case 'n': case 'm': case 'r': case 'g': case 'b': case 'p': return true;
      case 's': case 'z': return v != 'i';
      case 't': case 'd': return v != 'i' && v != 'u';
      case 'h': return v != 'u';
      case 'y': return v == 'a' || v == 'u' || v == 'o';
      case 'w': return v == 'a' || v == 'o';
      case 'f': return v == 'u';
      case 'j': return v != 'e';
      default: return false;
    }
  }
  if (onset == "sh" || onset == "ch") return v != 'e';
  if (onset == "ts") return v == 'u';
  if (onset.size() == 2 && onset[1] == 'y' && std::strchr("kgnhmrbp", onset[0]) != nullptr) {
    return v == 'a' || v == 'u' || v == 'o';
  }
  return false;
}

// The spelling of a place name's stem with the look-alikes of note 2
// tried; *out gets the one spelling that splits into syllables.
// Returns how many spellings did (1 for a unique one).
int SyllableSpellings(const std::string& w, bool pairs, std::string* out) {
  static const char* const kSingles[][2] = {
      {"l", "it"}, {"1", "i"}, {"I", "i"}, {"|", "i"}, {"j", "i"}, {"f", "it"}, {"t", "i"}, {"y", "i"},
      {"5", "s"},  {"b", "h"}, {"n", "u"}, {"d", "oae"}, {"c", "oae"}, {"0", "o"}, {"Q", "o"},
  };
  static const char kThin[] = "klitfzvxyj1I";
  int found = 0;
  std::string first;
  const auto consider = [&](const std::string& cand) {
    std::string low = cand;
    for (char& c : low) c = static_cast<char>(ToLowerLatin(static_cast<uint16_t>(c)));
    if (!SpellsJapaneseMorae(low)) return;
    if (found == 0 || cand != first) ++found;
    if (found == 1) first = cand;
  };
  for (size_t k = 1; k < w.size(); ++k) {  // the capital opening the name stays
    if (!pairs && k + 1 < w.size() && w[k] == 'r' && w[k + 1] == 'n') consider(w.substr(0, k) + "m" + w.substr(k + 2));
    if (!pairs && k + 1 < w.size() && w[k] == 'v' && w[k + 1] == 'v') consider(w.substr(0, k) + "w" + w.substr(k + 2));
    if (!pairs) {
      for (const auto& s : kSingles) {
        if (w[k] != s[0][0]) continue;
        for (const char* r = s[1]; *r != 0; ++r) {
          std::string cand = w;
          cand[k] = *r;
          consider(cand);
        }
      }
    } else if (k + 1 < w.size() && std::strchr(kThin, w[k]) != nullptr && std::strchr(kThin, w[k + 1]) != nullptr) {
      consider(w.substr(0, k) + "u" + w.substr(k + 2));
    }
  }
  if (found == 1) *out = first;
  return found;
}

// Whether units [from, to) of t spell a place suffix after their hyphen
// at from - 1.
bool IsPlaceSuffix(const uint16_t* t, int from, int to) {
  static const char* const kSuffixes[] = {"ku", "shi", "cho", "machi"};
  for (const char* s : kSuffixes) {
    const int m = static_cast<int>(std::strlen(s));
    if (to - from != m) continue;
    int j = 0;
    while (j < m && t[from + j] == static_cast<uint16_t>(s[j])) ++j;
    if (j == m) return true;
  }
  return false;
}

// Whether units [from, to) of t are a house number: digits and hyphens,
// a hyphen among them.
bool IsHouseNumber(const uint16_t* t, int from, int to) {
  bool hyphen = false;
  for (int k = from; k < to; ++k) {
    if (t[k] == '-') {
      hyphen = true;
    } else if (!IsDigit(t[k])) {
      return false;
    }
  }
  return hyphen && to > from && IsDigit(t[from]) && IsDigit(t[to - 1]);
}

struct Word {
  int from, to;  // units of the slot's text, marks after it left out
};

std::vector<Word> WordsOf(const uint16_t* t, int n) {
  std::vector<Word> words;
  int k = 0;
  while (k < n) {
    while (k < n && (t[k] == ' ' || t[k] == ',')) ++k;
    const int from = k;
    while (k < n && t[k] != ' ' && t[k] != ',') ++k;
    int to = k;
    while (to > from && t[to - 1] == '.') --to;
    if (to > from) words.push_back({from, to});
  }
  return words;
}

// Whether the stem t[from .. to) may be a place name to mend: a capital,
// then small letters or look-alikes of note 2.
bool MendableStem(const uint16_t* t, int from, int to) {
  if (to - from < kShortestPlaceName || !IsUpperLatin(t[from])) return false;
  for (int k = from + 1; k < to; ++k) {
    const uint16_t c = t[k];
    if (!IsLowerLatin(c) && c != '1' && c != 'I' && c != '|' && c != '5' && c != '0' && c != 'Q') return false;
  }
  return true;
}

void MendStem(RecognitionResult* r, int i, int from, int to) {
  const uint16_t* t = r->text[i];
  if (!MendableStem(t, from, to)) return;
  std::string w;
  for (int k = from; k < to; ++k) w.push_back(static_cast<char>(t[k]));
  std::string low = w;
  for (char& c : low) c = static_cast<char>(ToLowerLatin(static_cast<uint16_t>(c)));
  if (SpellsJapaneseMorae(low)) return;
  std::string spelled;
  if (SyllableSpellings(w, false, &spelled) == 0 && SyllableSpellings(w, true, &spelled) != 1) return;
  if (spelled.empty()) return;
  if (spelled.size() + 1 == w.size()) {  // a pair read for one u: its second unit goes
    size_t k = 0;
    while (w[k] == spelled[k]) ++k;
    RemoveSlotUnits(r, i, from + static_cast<int>(k) + 1, 1);
  }
  for (size_t k = 0; k < spelled.size(); ++k) r->text[i][from + static_cast<int>(k)] = static_cast<uint16_t>(spelled[k]);
}

void MendSlot(RecognitionResult* r, int i) {
  const int n = SlotTextLength(r, i);
  if (!ShowsJapaneseAddress(r->text[i], n)) return;
  // Right to left, so a word mended shorter leaves the earlier ones in place.
  const std::vector<Word> words = WordsOf(r->text[i], n);
  for (int w = static_cast<int>(words.size()) - 1; w >= 0; --w) {
    const uint16_t* t = r->text[i];
    const Word& word = words[w];
    int hyphen = -1;
    for (int k = word.to - 1; k > word.from; --k) {
      if (t[k] == '-') {
        hyphen = k;
        break;
      }
    }
    if (hyphen > word.from && IsPlaceSuffix(t, hyphen + 1, word.to)) {
      if (IsLowerLatin(t[word.from]) && hyphen - word.from >= 2) {  // note 4
        std::string stem;
        for (int k = word.from; k < hyphen; ++k) stem.push_back(IsLowerLatin(t[k]) ? static_cast<char>(t[k]) : '?');
        if (SpellsJapaneseMorae(stem)) r->text[i][word.from] = ToUpperLatin(t[word.from]);
      }
      MendStem(r, i, word.from, hyphen);
      continue;
    }
    if (hyphen >= 0) continue;
    const bool afterNumber = w > 0 && IsHouseNumber(t, words[w - 1].from, words[w - 1].to);
    bool beforeCity = false;
    if (w + 1 < static_cast<int>(words.size()) && words[w + 1].to - words[w + 1].from == 4) {
      const uint16_t* c = t + words[w + 1].from;
      beforeCity = c[0] == 'C' && c[1] == 'i' && c[2] == 't' && c[3] == 'y';
    }
    if (afterNumber || beforeCity) MendStem(r, i, word.from, word.to);
  }
}

}  // namespace

bool SpellsJapaneseMorae(const std::string& w) {
  const size_t n = w.size();
  std::vector<char> reach(n + 1, 0);
  reach[0] = 1;
  for (size_t i = 0; i < n; ++i) {
    if (!reach[i]) continue;
    const char c = w[i];
    if (IsVowel(c)) {
      reach[i + 1] = 1;
      continue;
    }
    // n closing a syllable: before a consonant other than y, or at the end
    if (c == 'n' && (i + 1 == n || (!IsVowel(w[i + 1]) && w[i + 1] != 'y'))) reach[i + 1] = 1;
    // a doubled consonant, or t before ch, before its syllable
    if (i + 1 < n && ((c == w[i + 1] && std::strchr("kstp", c) != nullptr) || (c == 't' && w[i + 1] == 'c'))) {
      reach[i + 1] = 1;
    }
    for (size_t len = 1; len <= 2 && i + len < n; ++len) {
      const std::string onset = w.substr(i, len);
      if (IsVowel(onset.back())) break;
      if (IsVowel(w[i + len]) && OnsetTakes(onset, w[i + len])) reach[i + len + 1] = 1;
    }
  }
  return reach[n] != 0;
}

/*
 * ReadJapanesePlaceNameMorae
 *   result   the result record
 * Notes:
 *   1. The place names of a Japanese address written in Latin letters are
 *      romanised syllables: a vowel, a consonant before its vowel, a final
 *      n. Small print misreads their thin letters ("T5uranesa", "Kozklka",
 *      "Matsnki"), and the misread name no longer splits into syllables,
 *      which tells the misreading where no word list could: the names are
 *      too many to hold.
 *   2. Only the look-alikes small print makes are tried, one unit at a
 *      time: a thin stem (l 1 I | j f t y) for i, l or f for t, 5 for s, b for
 *      h, n for u, a round letter (d c 0 Q) for a vowel, rn for m, vv for
 *      w; failing all of those, a u cut into two thin strokes. A name that splits so in exactly one way takes
 *      it; one that splits in two ways or none stays as read.
 *   3. Only where the place's name stands: before its suffix, after the
 *      house number, before "City". Building names and English words
 *      ("Bldg", "Tower") stand elsewhere.
 *   4. The place names are capitalised; a stem of small letters before its
 *      suffix that splits into syllables takes its capital.
 */
void ReadJapanesePlaceNameMorae(RecognitionResult* result) { ForEachLatinAddressSlot(result, MendSlot); }

}  // namespace engine
