// latin_company_words.cpp: a Latin company name's business words spelled
// whole.
//
//   const char*  NearestLookAlikeCompanyWord()
//   const char*  NearestCompanyWord()
//   int          JoinedBusinessWord()
//   void         SpellLatinCompanyWords()

#include "engine/fields/second_pass/latin_company_words.h"

#include <cstring>
#include <iterator>

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/latin_look_alike_letters.h"
#include "engine/fields/second_pass/vocabulary_slot_words.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

// Common words of English company names after the brand: trades, regions and
// the company forms spelled out; small letters.
const char* const kCompanyVocabulary[] = {
    "automation",  "chemicals",     "consulting",  "corporation", "design",      "electronics", "energy",
    "engineering", "enterprises",   "global",      "holdings",    "industries",  "international",
    "limited",     "logistics",     "marine",      "media",       "medical",     "networks",    "pacific",
    "partners",    "plastics",      "precision",   "robotics",    "services",    "software",    "solutions",
    "systems",     "technologies",  "technology",  "trading",
    // regions a company of a group is named after
    "japan",       "singapore",     "vietnam",
    // the common English words a brand is named by: the quarters, metals,
    // lands and waters (five letters or more, as every word here is matched)
    "north",       "south",         "eastern",     "western",     "northern",    "southern",    "silver",
    "golden",      "river",         "harbor",      "harbour",     "horizon",     "summit",      "ocean",
};

// Whether a and b (small letters) differ only by an 's' at the end of one.
bool PluralOf(const uint8_t* a, int n, const char* b, int m) {
  if (n == m + 1) return a[n - 1] == 's' && std::memcmp(a, b, static_cast<size_t>(m)) == 0;
  if (m == n + 1) return b[m - 1] == 's' && std::memcmp(a, b, static_cast<size_t>(n)) == 0;
  return false;
}

// The business word bytes[0 .. n) (small letters) is nearest when letters
// of like shape count half a letter off (LookAlikeDistances), or null: within
// the letters allowed, and nearer than any other business word.
const char* NearestLookAlikeCompanyWord(const uint8_t* bytes, int n, int allowed) {
  const char* best = nullptr;
  int bestHalves = 2 * allowed + 1;
  bool tie = false;
  int dist[kLookAlikeMaxRead + 1];
  for (const char* word : kCompanyVocabulary) {
    if (!LookAlikeDistances(bytes, n, word, static_cast<int>(std::strlen(word)), dist)) continue;
    if (dist[n] < bestHalves) {
      best = word;
      bestHalves = dist[n];
      tie = false;
    } else if (dist[n] == bestHalves) {
      tie = true;
    }
  }
  if (best == nullptr || tie || bestHalves == 0 || 3 * bestHalves > 2 * n) return nullptr;
  return best;
}

// The business word w[0 .. n) was misread from, or null (see the header).
const char* NearestCompanyWord(const uint16_t* w, int n) {
  if (n < 5 || n > kEditDistanceMaxLength) return nullptr;
  int bestDistance = 0;
  const char* best = NearestVocabularyWord(w, n, kCompanyVocabulary, static_cast<int>(std::size(kCompanyVocabulary)),
                                           &bestDistance);
  if (best != nullptr && bestDistance == 0) return nullptr;  // a business word already
  uint8_t bytes[kEditDistanceMaxLength + 1] = {};
  for (int k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>(ToLowerLatin(w[k]));
  const int allowed = n >= 7 ? 2 : 1;
  if (best == nullptr || bestDistance > allowed || 3 * bestDistance > n) {
    best = NearestLookAlikeCompanyWord(bytes, n, allowed);  // note 6 of SpellLatinCompanyWords
  }
  if (best == nullptr || PluralOf(bytes, n, best, static_cast<int>(std::strlen(best)))) return nullptr;
  return best;
}

bool CompanyUnitsOnly(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(t[k]) && t[k] != ' ' && t[k] != '.' && t[k] != ',' && t[k] != '&' && t[k] != '-') return false;
  }
  return n > 0;
}

// The start of a business word closing the run t[from, to) after a brand
// whose word space the reading lost ("LukaxiSystems"), or -1: a capital
// after a small letter, at least three letters into a run that opens with a
// capital, begins a business word ending the run.
int JoinedBusinessWord(const uint16_t* t, int from, int to) {
  if (!IsUpperLatin(t[from])) return -1;
  for (int p = from + 3; p + 5 <= to; ++p) {
    if (!IsLowerLatin(t[p - 1]) || !IsUpperLatin(t[p])) continue;
    int distance = -1;
    const char* word = NearestVocabularyWord(t + p, to - p, kCompanyVocabulary,
                                             static_cast<int>(std::size(kCompanyVocabulary)), &distance);
    if (word != nullptr && distance == 0) return p;
  }
  return -1;
}

// Whether w[0, n) is a business word as spelled, set with a capital first and
// another among small letters after it ("SOftware"; note 4 of
// SpellLatinCompanyWords).
bool MixedCaseBusinessWord(const uint16_t* w, int n) {
  if (n < 5 || !IsUpperLatin(w[0])) return false;
  int capitals = 0;
  for (int k = 1; k < n; ++k) capitals += IsUpperLatin(w[k]) ? 1 : 0;
  if (capitals == 0 || 2 * (capitals + 1) > n) return false;
  int distance = -1;
  return NearestVocabularyWord(w, n, kCompanyVocabulary, static_cast<int>(std::size(kCompanyVocabulary)),
                               &distance) != nullptr &&
         distance == 0;
}

// Whether the word before t[k] opens with a capital (note 3 of
// SpellLatinCompanyWords).
bool AfterCapitalisedWord(const uint16_t* t, int k) {
  int e = k;
  while (e > 0 && !IsLatinLetter(t[e - 1])) --e;
  int from = e;
  while (from > 0 && IsLatinLetter(t[from - 1])) --from;
  return from < e && IsUpperLatin(t[from]);
}

// The business word w[0 .. n) was misread from with its capital M read as
// "Af" ("Afedical"), or null: the word with 'M' for those two letters is
// near a business word (NearestCompanyWord).
const char* SplitCapitalMWord(const uint16_t* w, int n) {
  if (n < 5 || n > kEditDistanceMaxLength || w[0] != 'A' || w[1] != 'f') return nullptr;
  uint16_t joined[kEditDistanceMaxLength] = {'M'};
  for (int k = 2; k < n; ++k) joined[k - 1] = w[k];
  return NearestCompanyWord(joined, n - 1);
}

// Company forms spelled out that close a name, small letters.
const char* const kClosingForms[] = {"corporation", "incorporated"};

// The spelled-out form the closing word w[0 .. n) was misread from, or null
// (note 7 of SpellLatinCompanyWords): the same first letter, at most two
// letters in five off, and nearer than the other form.
const char* NearestClosingForm(const uint16_t* w, int n) {
  if (n < 8 || n > kEditDistanceMaxLength) return nullptr;
  int distance = 0;
  const char* best = NearestVocabularyWord(w, n, kClosingForms, static_cast<int>(std::size(kClosingForms)), &distance);
  if (best == nullptr || distance == 0 || 5 * distance > 2 * n) return nullptr;
  if (static_cast<uint8_t>(ToLowerLatin(w[0])) != static_cast<uint8_t>(best[0])) return nullptr;
  return best;
}

// Writes the word t[k, e) into out, spelled whole when it is a business word
// misread; returns whether a unit changed. closing: the word closes the name.
bool PushWord(const RecognitionResult* r, int slot, int k, int e, RebuiltSlot* out, bool closing = false) {
  const uint16_t* t = r->text[slot];
  const int m = e - k;
  const char* spelled = NearestCompanyWord(t + k, m);
  if (spelled == nullptr && closing) spelled = NearestClosingForm(t + k, m);
  if (spelled == nullptr) spelled = SplitCapitalMWord(t + k, m);
  if (spelled == nullptr && MixedCaseBusinessWord(t + k, m)) {
    out->Push(r, slot, k, t[k]);
    for (int q = k + 1; q < e; ++q) out->Push(r, slot, q, ToLowerLatin(t[q]));
    return true;
  }
  if (spelled == nullptr) {
    for (int q = k; q < e; ++q) out->Push(r, slot, q, t[q]);
    return false;
  }
  int capitals = 0;
  for (int q = k; q < e; ++q) capitals += IsUpperLatin(t[q]) ? 1 : 0;
  const bool allCapitals = 2 * capitals > m;
  const bool capitalised = IsUpperLatin(t[k]) || (ToLowerLatin(t[k]) != static_cast<uint8_t>(spelled[0]) &&
                                                   AfterCapitalisedWord(t, k));
  const int length = static_cast<int>(std::strlen(spelled));
  for (int q = 0; q < length; ++q) {
    uint16_t c = static_cast<uint16_t>(spelled[q]);
    if (allCapitals || (q == 0 && capitalised)) c = ToUpperLatin(c);
    out->Push(r, slot, k + (q < m ? q : m - 1), c);
  }
  return true;
}

// Writes slot's words into out, business words spelled whole and set apart
// from a brand they were read joined to; returns whether a unit changed.
bool RebuildCompany(const RecognitionResult* r, int slot, int n, RebuiltSlot* out) {
  const uint16_t* t = r->text[slot];
  bool changed = false;
  for (int k = 0; k < n;) {
    if (!IsLatinLetter(t[k])) {
      out->Push(r, slot, k, t[k]);
      ++k;
      continue;
    }
    int e = k;
    while (e < n && IsLatinLetter(t[e])) ++e;
    const int joined = JoinedBusinessWord(t, k, e);
    if (joined > 0) {
      PushWord(r, slot, k, joined, out);
      out->Push(r, slot, joined, ' ');
      k = joined;
      changed = true;
    }
    int after = e;
    while (after < n && (t[after] == ' ' || t[after] == '.' || t[after] == ',')) ++after;
    changed = PushWord(r, slot, k, e, out, after == n) || changed;
    k = e;
  }
  return changed;
}

}  // namespace

/*
 * SpellLatinCompanyWords
 * See the header.
 */
void SpellLatinCompanyWords(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    if (!CompanyUnitsOnly(result->text[i], n)) continue;
    RebuiltSlot out;
    if (!RebuildCompany(result, i, n, &out)) continue;
    out.WriteTo(result, i);
  }
}

}  // namespace engine
