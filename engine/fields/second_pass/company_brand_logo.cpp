// company_brand_logo.cpp: a company's brand words spelled as its logo line.
//
//   void  SpellCompanyBrandAsLogo()

#include "engine/fields/second_pass/company_brand_logo.h"

#include "engine/core/text_vocabulary.h"
#include "engine/fields/second_pass/vocabulary_slot_words.h"
#include "engine/recognition/text_helpers.h"

namespace engine {

namespace {

inline constexpr int kLogoWordMin = 4;  // shorter words (initials) say too little
inline constexpr int kLogoWordsMax = 3;

struct LogoWord {
  uint8_t letters[kEditDistanceMaxLength + 1];
  int length;
  int height;  // the first letter's height
  int score;   // the letters' mean score
};

// The mean score of the units t[k, e) of slot.
int MeanScore(const RecognitionResult* r, int slot, int k, int e) {
  int sum = 0;
  for (int q = k; q < e; ++q) sum += r->charInfo[slot][q];
  return e > k ? sum / (e - k) : 0;
}

// Whether t[0, n) holds Latin letters, blanks and the marks of a company
// name only.
bool CompanyUnitsOnly(const uint16_t* t, int n) {
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(t[k]) && t[k] != ' ' && t[k] != '.' && t[k] != ',' && t[k] != '&' && t[k] != '-') return false;
  }
  return n > 0;
}

// Adds the words of note slot to words (small letters) when the note is one
// to three words of Latin letters and blanks only; returns the new count.
int AddLogoWords(const RecognitionResult* r, int slot, LogoWord* words, int count, int capacity) {
  const uint16_t* t = r->text[slot];
  const int n = SlotTextLength(r, slot);
  int wordsInNote = 0;
  for (int k = 0; k < n; ++k) {
    if (!IsLatinLetter(t[k]) && t[k] != ' ') return count;
    if (IsLatinLetter(t[k]) && (k == 0 || t[k - 1] == ' ')) ++wordsInNote;
  }
  if (wordsInNote == 0 || wordsInNote > kLogoWordsMax) return count;
  for (int k = 0; k < n && count < capacity;) {
    if (t[k] == ' ') {
      ++k;
      continue;
    }
    int e = k;
    while (e < n && t[e] != ' ') ++e;
    if (e - k >= kLogoWordMin && e - k <= kEditDistanceMaxLength) {
      LogoWord& w = words[count++];
      w.length = e - k;
      w.height = r->charRect[slot][k].h;
      w.score = MeanScore(r, slot, k, e);
      for (int q = k; q < e; ++q) w.letters[q - k] = static_cast<uint8_t>(ToLowerLatin(t[q]));
    }
    k = e;
  }
  return count;
}

bool SameLetters(const uint8_t* a, const uint8_t* b, int n) {
  for (int q = 0; q < n; ++q) {
    if (a[q] != b[q]) return false;
  }
  return true;
}

// The logo word the company word t[k, e) was misread from, or null (see
// the header).
const LogoWord* NearestLogoWord(const RecognitionResult* r, int slot, int k, int e, const LogoWord* words,
                               int count) {
  const uint16_t* t = r->text[slot];
  const int n = e - k;
  const int height = r->charRect[slot][k].h;
  const int score = MeanScore(r, slot, k, e);
  if (n < kLogoWordMin || n > kEditDistanceMaxLength) return nullptr;
  uint8_t read[kEditDistanceMaxLength + 1] = {};
  for (int q = 0; q < n; ++q) read[q] = static_cast<uint8_t>(ToLowerLatin(t[k + q]));
  const int allowed = n >= 6 ? 2 : 1;
  const LogoWord* best = nullptr;
  int bestDistance = allowed + 1;
  bool tie = false;
  for (int i = 0; i < count; ++i) {
    EditDistanceResult d{};
    EditDistance(read, n, words[i].letters, words[i].length, &d);
    if (d.distance == 0) return nullptr;  // spelled as a logo word already
    if (words[i].letters[0] != read[0]) continue;
    if (words[i].height <= height || words[i].score <= score) continue;  // note 2
    if (d.distance > 1 && words[i].length > n) continue;  // note 3
    if (d.distance < bestDistance) {
      best = &words[i];
      bestDistance = d.distance;
      tie = false;
    } else if (d.distance == bestDistance && best != nullptr &&
               (best->length != words[i].length || !SameLetters(best->letters, words[i].letters, best->length))) {
      tie = true;  // another word as near (the same word printed twice is no rival)
    }
  }
  if (best == nullptr || tie || 3 * bestDistance > n) return nullptr;
  return best;
}

// Writes the word t[k, e) into out spelled as logo; the case as the header
// says.
void PushLogoWord(const RecognitionResult* r, int slot, int k, int e, const LogoWord& logo, RebuiltSlot* out) {
  const uint16_t* t = r->text[slot];
  const int m = e - k;
  int capitals = 0;
  for (int q = k; q < e; ++q) capitals += IsUpperLatin(t[q]) ? 1 : 0;
  const bool allCapitals = 2 * capitals > m;
  for (int q = 0; q < logo.length; ++q) {
    uint16_t c = logo.letters[q];
    if (allCapitals || (q == 0 && IsUpperLatin(t[k]))) c = ToUpperLatin(c);
    out->Push(r, slot, k + (q < m ? q : m - 1), c);
  }
}

}  // namespace

/*
 * SpellCompanyBrandAsLogo
 * See the header.
 */
void SpellCompanyBrandAsLogo(RecognitionResult* result) {
  if (result == nullptr) return;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  LogoWord words[kResultSlots * kLogoWordsMax];
  int wordCount = 0;
  for (int j = 0; j < count; ++j) {
    if (result->FieldCode[j] != kNoteFieldCode || result->text[j][0] == 0) continue;
    wordCount = AddLogoWords(result, j, words, wordCount, kResultSlots * kLogoWordsMax);
  }
  if (wordCount == 0) return;
  for (int i = 0; i < count; ++i) {
    if (result->FieldCode[i] != kHintCompany) continue;
    const int n = SlotTextLength(result, i);
    const uint16_t* t = result->text[i];
    if (!CompanyUnitsOnly(t, n)) continue;
    RebuiltSlot out;
    bool changed = false;
    for (int k = 0; k < n;) {
      if (!IsLatinLetter(t[k])) {
        out.Push(result, i, k, t[k]);
        ++k;
        continue;
      }
      int e = k;
      while (e < n && IsLatinLetter(t[e])) ++e;
      const LogoWord* logo = NearestLogoWord(result, i, k, e, words, wordCount);
      if (logo != nullptr) {
        PushLogoWord(result, i, k, e, *logo, &out);
        changed = true;
      } else {
        for (int q = k; q < e; ++q) out.Push(result, i, q, t[q]);
      }
      k = e;
    }
    if (changed) out.WriteTo(result, i);
  }
}

}  // namespace engine
