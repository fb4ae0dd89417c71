// ligature_words.cpp: Latin words whose ligature, or two touching letters,
// were read as one character, or a thin letter as its look-alike.
//
//   Tests
//     bool  Listed()
//     void  TryCandidate()
//     int   LigatureReading()
//   Repair
//     int   MendLigatureWords()

#include "engine/fields/second_pass/ligature_words.h"

#include <cstring>
#include <vector>

#include "engine/core/text_vocabulary.h"

namespace engine {

namespace {

using Units = std::vector<uint16_t>;

const char* const kLigatures[] = {"fi", "fl", "ff", "ffi", "ffl"};

// Two letters set so close in small print that their ink runs together and
// reads as the one letter of that shape: the r's arm meets the i's stem (n),
// the n's (m), the c's top meets the l (d), the l's foot the i's (h).
struct TouchingPair {
  uint16_t read;        // the letter read, small
  const char* letters;  // the two letters printed, small
};
constexpr TouchingPair kTouchingPairs[] = {{'n', "ri"}, {'m', "rn"}, {'d', "cl"}, {'h', "li"}};

// Small letters of one thin stem the reading takes for each other when the
// print is small (a bar, a hook or a dot lost or joined), and the c whose
// gap closes into an e: the letter read and the letter printed.
constexpr TouchingPair kLookAlikes[] = {{'f', "i"}, {'f', "l"}, {'f', "r"}, {'f', "t"}, {'j', "i"}, {'l', "t"},
                                        {'l', "f"}, {'t', "i"}, {'t', "l"}, {'t', "f"}, {'r', "f"}, {'e', "c"}};

constexpr int kShortestWord = 5;  // units of the word as read
constexpr int kShortestPairWord = 4;  // the same, for a touching pair alone

bool Listed(const Lexicon& words, const Units& w) {
  TinyString s;
  for (uint16_t c : w) s.push_back(c);
  return LexiconContainsUpper(words, s) > 0;
}

// w with unit k replaced by letters (capitals when upper): when the list
// holds it, *out takes it and *found counts it; a second, different listed
// reading sets *found to -1 (no one way).
void TryCandidate(const Lexicon& words, const Units& w, size_t k, const char* letters, bool upper, Units* out,
                  int* found) {
  if (*found < 0) return;
  Units candidate(w.begin(), w.begin() + static_cast<long>(k));
  for (const char* c = letters; *c != 0; ++c) {
    const auto unit = static_cast<uint16_t>(*c);
    candidate.push_back(upper ? ToUpperLatin(unit) : unit);
  }
  candidate.insert(candidate.end(), w.begin() + static_cast<long>(k) + 1, w.end());
  if (!Listed(words, candidate)) return;
  if (*found > 0 && candidate != *out) {
    *found = -1;
    return;
  }
  *out = candidate;
  *found = 1;
}

// The one way of writing w with a unit replaced by a ligature's letters, a
// letter by the touching pair it looks like, or a small letter by its
// look-alike, that the list holds: *out receives the word, and the return is
// 1; 0 when there is none or more than one. ligatures: the ligatures and
// look-alikes are tried too (else the pairs alone).
int LigatureReading(const Lexicon& words, const Units& w, bool ligatures, Units* out) {
  int found = 0;
  for (size_t k = 0; k < w.size(); ++k) {
    if (ligatures) {
      for (const char* ligature : kLigatures) TryCandidate(words, w, k, ligature, false, out, &found);
    }
    for (const TouchingPair& pair : kTouchingPairs) {
      if (ToLowerLatin(w[k]) == pair.read) TryCandidate(words, w, k, pair.letters, IsUpperLatin(w[k]), out, &found);
    }
    if (!ligatures) continue;
    for (const TouchingPair& alike : kLookAlikes) {
      if (w[k] == alike.read) TryCandidate(words, w, k, alike.letters, false, out, &found);
    }
  }
  return found > 0 ? 1 : 0;
}

bool WordUnit(uint16_t c) { return IsLatinLetter(c) || IsDigit(c); }

// Whether slot i (n units) is one whose words are mended: a title, company,
// address or note with text and without Chinese.
bool MendedSlot(const RecognitionResult* result, int i, int n) {
  const int code = result->FieldCode[i];
  if (code != kHintTitle && code != kHintCompany && code != kHintAddress && code != kNoteFieldCode) return false;
  return n > 0 && !AnyCjkOrAbove(result->text[i], n);
}

// Writes the count units of letters over unit at of slot i (n units long),
// the units after it moved on; each takes the replaced unit's box and score.
// Returns the slot's new length.
int ReplaceUnit(RecognitionResult* result, int i, int n, int at, const uint16_t* letters, int count) {
  const int grow = count - 1;
  for (int j = n - 1; j > at; --j) {
    result->text[i][j + grow] = result->text[i][j];
    result->charInfo[i][j + grow] = result->charInfo[i][j];
    result->charRect[i][j + grow] = result->charRect[i][j];
  }
  for (int j = 0; j < count; ++j) {
    result->text[i][at + j] = letters[j];
    result->charInfo[i][at + j] = result->charInfo[i][at];
    result->charRect[i][at + j] = result->charRect[i][at];
  }
  result->text[i][n + grow] = 0;
  return n + grow;
}

// Whether the list holds w read with each 0 as an o (a 0 among letters is
// the o ReadZerosInLatinWords writes later).
bool ListedWithZerosAsO(const Lexicon& words, Units w) {
  for (uint16_t& c : w) c = c == '0' ? 'o' : c;
  return Listed(words, w);
}

}  // namespace

/*
 * ReadLigatureMarks
 *   result       the result record
 *   latinWords   the Latin word list
 * Returns the marks read as ligatures.
 * Notes:
 *   1. The classifier knows no glyph of "ffi" or "fi" and may read one as a
 *      '#', which turns into a blank with the marks and parts the word in
 *      two ("O#ice" -> "O ice"). A '#' between two units of a word is read
 *      as the ligature whose letters make it a listed word, when exactly one
 *      does.
 */
int ReadLigatureMarks(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr || latinWords == nullptr) return 0;
  int read = 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    int n = SlotTextLength(result, i);
    if (!MendedSlot(result, i, n)) continue;
    for (int k = 1; k + 1 < n; ++k) {
      uint16_t* t = result->text[i];
      if (t[k] != '#' || !WordUnit(t[k - 1]) || !WordUnit(t[k + 1])) continue;
      int b = k - 1, e = k + 1;
      while (b > 0 && WordUnit(t[b - 1])) --b;
      while (e + 1 < n && WordUnit(t[e + 1])) ++e;
      const char* only = nullptr;
      int found = 0;
      for (const char* ligature : kLigatures) {
        Units w(t + b, t + k);
        w.insert(w.end(), ligature, ligature + std::strlen(ligature));
        w.insert(w.end(), t + k + 1, t + e + 1);
        if (!ListedWithZerosAsO(*latinWords, w)) continue;
        only = ligature;
        ++found;
      }
      if (found != 1) continue;
      const Units letters(only, only + std::strlen(only));
      const int length = static_cast<int>(letters.size());
      if (n + length - 1 > kSlotTextMax) continue;
      n = ReplaceUnit(result, i, n, k, letters.data(), length);
      ++read;
    }
  }
  return read;
}

/*
 * MendLigatureWords
 *   result       the result record
 *   latinWords   the Latin word list
 * Returns the words mended.
 * Notes:
 *   1. Serif faces set "fi", "fl", "ff", "ffi" and "ffl" as one glyph, which
 *      the classifier knows as no letter and reads as the nearest single
 *      one: "Office" comes out "Of6ce" or "Ofhce". The word list tells the
 *      word back when one unit alone stands for the ligature.
 *   2. A word the list holds is left, as is one that two ways of reading
 *      give two listed words, and a word read in fewer than five units (a
 *      short word, or a short run of junk, with a letter changed is another
 *      short word).
 *   3. The ligature's letters are small; they take the replaced unit's box
 *      and score.
 *   4. So too two letters of small print whose ink runs together and reads
 *      as the one letter of their joined shape (kTouchingPairs: "ri" read
 *      as n, "rn" as m, "cl" as d, "li" as h; "Pnnting" is "Printing"):
 *      only that letter is replaced, by the pair in its case, and only when
 *      the list holds the word so written and no other reading. A word of
 *      four units is tried for the pairs alone ("Dnve" is "Drive"): the word
 *      grows to five letters, and a pair is a nearer mistake than a
 *      ligature's glyph read as some other letter.
 *   5. So too a small letter of one thin stem read for another (kLookAlikes:
 *      f, i, j, l, r and t, whose bar, hook or dot small print loses or
 *      joins) or a c whose gap closed read as e ("Sifver" is "Silver",
 *      "Logisties" is "Logistics"): words of five units or more only, the
 *      letter read small and written small.
 */
int MendLigatureWords(RecognitionResult* result, const Lexicon* latinWords) {
  if (result == nullptr || latinWords == nullptr) return 0;
  int mended = 0;
  const int count = result->count < kResultSlots ? result->count : kResultSlots;
  for (int i = 0; i < count; ++i) {
    int n = SlotTextLength(result, i);
    if (!MendedSlot(result, i, n)) continue;
    for (int k = 0; k < n;) {
      if (!WordUnit(result->text[i][k])) {
        ++k;
        continue;
      }
      const int start = k;
      int letters = 0;
      while (k < n && WordUnit(result->text[i][k])) letters += IsLatinLetter(result->text[i][k++]) ? 1 : 0;
      const Units word(result->text[i] + start, result->text[i] + k);
      Units reading;
      const int units = k - start;
      if (letters < 2 || units < kShortestPairWord || Listed(*latinWords, word) ||
          LigatureReading(*latinWords, word, units >= kShortestWord, &reading) == 0) {
        continue;
      }
      const int grow = static_cast<int>(reading.size() - word.size());
      if (n + grow > kSlotTextMax) continue;
      int at = start;  // the replaced unit: the first that differs
      while (at < k && result->text[i][at] == reading[static_cast<size_t>(at - start)]) ++at;
      n = ReplaceUnit(result, i, n, at, &reading[static_cast<size_t>(at - start)], grow + 1);
      k += grow;
      ++mended;
    }
  }
  return mended;
}

}  // namespace engine
